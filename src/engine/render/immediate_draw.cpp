#include "engine/render/immediate_draw.h"

#include <algorithm>

#include "engine/render/device/render_device.h"

namespace orvandel {
namespace {

bool StaysInside(std::span<const ImmediateVertex> vertices, float Vector2::*axis) {
    return std::all_of(vertices.begin(), vertices.end(), [axis](const ImmediateVertex& vertex) {
        return vertex.texCoord.*axis >= 0 && vertex.texCoord.*axis <= 1;
    });
}

}  // namespace

void DrawFilledRect(float x, float y, float width, float height, Color32 color) {
    ImmediateDrawColoredQuad(RectToQuadCorners({x, y, width, height}), SameColor(color));
}

void DrawRectOutline(float x, float y, float width, float height, Color32 color) {
    ImmediateDrawQuadOutline(RectToQuadCorners({x, y, width, height}), SameColor(color));
}

void DrawTexturedRect(float x, float y, float width, float height, Color32 tint, Texture* texture,
                      const QuadTexCoords& texCoords) {
    ImmediateDrawTexturedQuad(RectToQuadCorners({x, y, width, height}), SameColor(tint), texCoords, texture);
}

void ImmediateDrawColoredQuad(const QuadCorners& corners, const QuadColors& colors) {
    ImmediateDrawTexturedQuad(corners, colors, kWholeTexture, nullptr);
}

void ImmediateDrawQuadOutline(const QuadCorners& corners, const QuadColors& colors) {
    const auto at = [&](size_t i) { return ImmediateVertex{corners[i], colors[i]}; };
    ImmediateDrawLines(std::array{at(0), at(1), at(1), at(2), at(2), at(3), at(3), at(0)});
}

void ImmediateDrawTexturedQuad(const QuadCorners& corners, const QuadColors& colors, const QuadTexCoords& texCoords,
                               Texture* texture) {
    const auto at = [&](size_t i) { return ImmediateVertex{corners[i], colors[i], texCoords[i]}; };
    ImmediateDrawTriangles(std::array{at(0), at(1), at(3), at(3), at(1), at(2)}, texture);
}

void ImmediateDrawTriangles(std::span<const ImmediateVertex> vertices, Texture* texture) {
    SamplerState sampler = texture ? texture->GetSamplerState() : SamplerState();
    if (StaysInside(vertices, &Vector2::x)) sampler.addressU = AddressMode::Clamp;
    if (StaysInside(vertices, &Vector2::y)) sampler.addressV = AddressMode::Clamp;
    RenderDevice::Instance().DrawMerged(PrimitiveType::TriangleList, vertices, texture, sampler);
}

void ImmediateDrawLines(std::span<const ImmediateVertex> vertices) {
    RenderDevice::Instance().DrawMerged(PrimitiveType::LineList, vertices, nullptr, {});
}

}  // namespace orvandel
