#include "engine/render/immediate_draw.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture.h"

namespace orvandel {
namespace {

// Past this many texels to a pixel, the mipmaps reach too far for trimming to pay.
constexpr float kLargestLevelReach = 16;

bool StaysInside(std::span<const ImmediateVertex> vertices, float Vector2::*axis) {
    return std::all_of(vertices.begin(), vertices.end(), [axis](const ImmediateVertex& vertex) {
        return vertex.texCoord.*axis >= 0 && vertex.texCoord.*axis <= 1;
    });
}

/// A quad and its texture coordinates.
struct TexturedQuad {
    QuadCorners corners;
    QuadTexCoords texCoords;
};

/// What of a quad needs drawing.
struct QuadPart {
    enum class Kind { Whole, Part, Nothing } kind = Kind::Whole;
    TexturedQuad part;
};

/// The part of a quad that can change the target. Drawn upright with blending by its alpha and no depth written, a
/// picture changes nothing where it is transparent, so only its visible texels need covering, and those round them
/// that filtering and mipmaps blend in. Whole when that cannot be told.
QuadPart VisiblePart(const TexturedQuad& quad, const QuadColors& colors, const Texture& texture) {
    using enum QuadPart::Kind;
    const PipelineState& state = RenderDevice::Instance().GetState();
    const bool byAlpha = state.blend && state.srcBlend == Blend::SrcAlpha &&
                         (state.destBlend == Blend::InvSrcAlpha || state.destBlend == Blend::One);
    if (!byAlpha || (state.depthTest && state.depthWrite)) return {};
    if (std::ranges::any_of(colors, [&](Color32 color) { return color != colors[0]; })) return {};

    // Upright: x goes with u and y with v, in the quad and on the screen.
    const auto upright = [](const auto& corner) {
        return corner[0].y == corner[1].y && corner[3].y == corner[2].y && corner[0].x == corner[3].x &&
               corner[1].x == corner[2].x;
    };
    const auto& [corners, texCoords] = quad;
    const Matrix4x4& toClip = RenderEngine::Instance().GetWorldViewProjection();
    const bool flat = toClip.At(0, 1) == 0 && toClip.At(1, 0) == 0 && toClip.At(3, 0) == 0 && toClip.At(3, 1) == 0 &&
                      toClip.At(3, 2) == 0 && toClip.At(3, 3) == 1;
    if (!upright(corners) || !upright(texCoords) || corners[0].z != corners[2].z || !flat) return {};

    const Vector2 from = texCoords[0], to = texCoords[2];
    const auto inPicture = [](float a, float b) { return a != b && MinFloat(a, b) >= 0 && MaxFloat(a, b) <= 1; };
    const IntRect visible = texture.GetVisibleTexels();
    const Vector2 size = texture.GetSize();
    if (!inPicture(from.x, to.x) || !inPicture(from.y, to.y) || !(size.x > 0 && size.y > 0)) return {};
    if (visible.width <= 0 || visible.height <= 0) return {Nothing};

    // The mipmap level that filtering reaches is the one over the texels to a pixel, and one more to be safe; a texel
    // of it blends in its neighbours and stands for two of the level below.
    const IntRect& viewport = RenderDevice::Instance().GetViewport();
    const float pixelsX = std::abs(toClip.At(0, 0) * (corners[2].x - corners[0].x)) * viewport.width / 2;
    const float pixelsY = std::abs(toClip.At(1, 1) * (corners[2].y - corners[0].y)) * viewport.height / 2;
    const float texelsPerPixel =
        MaxFloat(std::abs(to.x - from.x) * size.x / pixelsX, std::abs(to.y - from.y) * size.y / pixelsY);
    if (!(texelsPerPixel < kLargestLevelReach)) return {};
    const float level = MaxFloat(std::ceil(std::log2(MaxFloat(texelsPerPixel, 1))), 0) + 1;
    const float reach = 3 * std::exp2(level);

    // Along each axis, the part of the quad's range of coordinates that the reach round the visible texels covers.
    const auto clip = [](float a, float b, float low, float high) -> std::optional<std::pair<float, float>> {
        const float start = MaxFloat(MinFloat(a, b), low), end = MinFloat(MaxFloat(a, b), high);
        if (start >= end) return std::nullopt;
        return a < b ? std::pair{start, end} : std::pair{end, start};
    };
    const auto u = clip(from.x, to.x, (visible.x - reach) / size.x, (visible.x + visible.width + reach) / size.x);
    const auto v = clip(from.y, to.y, (visible.y - reach) / size.y, (visible.y + visible.height + reach) / size.y);
    if (!u || !v) return {Nothing};
    if (u->first == from.x && u->second == to.x && v->first == from.y && v->second == to.y) return {};

    const auto x = [&](float at) {
        return corners[0].x + (at - from.x) / (to.x - from.x) * (corners[2].x - corners[0].x);
    };
    const auto y = [&](float at) {
        return corners[0].y + (at - from.y) / (to.y - from.y) * (corners[2].y - corners[0].y);
    };
    const float z = corners[0].z;
    const float left = x(u->first), right = x(u->second), top = y(v->first), bottom = y(v->second);
    return {Part,
            {{{{left, top, z}, {right, top, z}, {right, bottom, z}, {left, bottom, z}}},
             {{{u->first, v->first}, {u->second, v->first}, {u->second, v->second}, {u->first, v->second}}}}};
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
    const TexturedQuad whole{corners, texCoords};
    const QuadPart visible = texture ? VisiblePart(whole, colors, *texture) : QuadPart();
    if (visible.kind == QuadPart::Kind::Nothing) return;
    const TexturedQuad& drawn = visible.kind == QuadPart::Kind::Part ? visible.part : whole;
    const auto at = [&](size_t i) { return ImmediateVertex{drawn.corners[i], colors[i], drawn.texCoords[i]}; };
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
