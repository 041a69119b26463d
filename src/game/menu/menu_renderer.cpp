#include "game/menu/menu_renderer.h"

#include "engine/render/device/render_state.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/text/text_display.h"

namespace tavrolo {
namespace {

PixelQuad ToPixels(const UQuad& quad) {
    return {quad[0].ToPixels(), quad[1].ToPixels(), quad[2].ToPixels(), quad[3].ToPixels()};
}

/// A triangle as a quad, with a corner in the middle of its first edge.
PixelQuad AsQuad(const Vector2& a, const Vector2& b, const Vector2& c) {
    return {a, (a + b) / 2, b, c};
}

}  // namespace

MenuRenderer::MenuRenderer()
    : lineTexture(TextureManager::Instance().LoadTexture("[PP]/Common/Menu/line.tga")),
      gradientTexture(TextureManager::Instance().LoadTexture("[PP]/Common/Menu/gradient.tga")) {}

void MenuRenderer::PushTransform(const Matrix3x3& matrix, bool replace) {
    transforms.Push(replace ? matrix : matrix * transforms.Top());
}

void MenuRenderer::PushOpacity(float opacity, bool replace) {
    opacities.Push(replace ? opacity : opacity * opacities.Top());
}

void MenuRenderer::RestoreState(const State& state) {
    transforms.depth = std::min(transforms.depth, state.transformDepth);
    opacities.depth = std::min(opacities.depth, state.opacityDepth);
}

ColorF MenuRenderer::ModulateColor(const ColorF& color) const {
    return color * colors.Top() * ColorF(globalAlpha, globalAlpha, globalAlpha, opacities.Top());
}

FloatRect MenuRenderer::TransformRect(const FloatRect& pixels) const {
    const Vector2 topLeft = TransformPoint(pixels.Position());
    return {topLeft, TransformPoint({pixels.Right(), pixels.Bottom()}) - topLeft};
}

void MenuRenderer::DrawTextInRect(const URect& rect, std::string_view markup) const {
    const FloatRect box = TransformRect(rect.ToPixels());
    TextDisplay::Instance().DrawText(markup, box.width, box.height, box.x, box.y);
}

void MenuRenderer::DrawTextAt(const URect& rect, const RichText& text) const {
    const Vector2 position = TransformPoint(rect.position.ToPixels());
    TextDisplay::Instance().DrawTextObject(text, position.x, position.y);
}

void MenuRenderer::DrawTexture(const UVector2& position, Texture* texture, const ColorF& color,
                               const QuadTexCoords& texCoords) const {
    DrawImage({position, GetTextureSize(texture)}, texture, color, texCoords);
}

void MenuRenderer::DrawImage(const URect& rect, Texture* texture, const ColorF& color,
                             const QuadTexCoords& texCoords) const {
    Submit(CornersOf(rect.ToPixels()), Modulated(color), texture, texCoords);
}

void MenuRenderer::DrawGradientImage(const URect& rect, Texture* texture, const QuadColors& cornerColors) const {
    QuadColors modulated = cornerColors;
    for (Color32& color : modulated) color = Color32(ModulateColor(ColorF(color)));
    Submit(CornersOf(rect.ToPixels()), modulated, texture, kWholeTexture);
}

void MenuRenderer::DrawRect(const URect& rect, const ColorF& color, Fill fill) const {
    Submit(CornersOf(rect.ToPixels()), Modulated(color), nullptr, kWholeTexture, fill);
}

void MenuRenderer::DrawQuad(const UQuad& corners, const ColorF& color, Fill fill) const {
    Submit(ToPixels(corners), Modulated(color), nullptr, kWholeTexture, fill);
}

void MenuRenderer::DrawTexturedQuad(const UQuad& corners, Texture* texture, const ColorF& color,
                                    const QuadTexCoords& texCoords) const {
    Submit(ToPixels(corners), Modulated(color), texture, texCoords);
}

void MenuRenderer::DrawTexturedTriangle(const std::array<UVector2, 3>& corners, Texture* texture, const ColorF& color,
                                        const std::array<Vector2, 3>& texCoords) const {
    Submit(AsQuad(corners[0].ToPixels(), corners[1].ToPixels(), corners[2].ToPixels()), Modulated(color), texture,
           AsQuad(texCoords[0], texCoords[1], texCoords[2]));
}

void MenuRenderer::DrawColouredQuad(const PixelQuad& corners, Color32 color, Texture* texture) const {
    Submit(corners, Modulated(ColorF(color)), texture, kWholeTexture);
}

void MenuRenderer::Submit(const PixelQuad& corners, const QuadColors& cornerColors, Texture* texture,
                          const QuadTexCoords& texCoords, Fill fill) const {
    QuadCorners vertices;
    for (size_t i = 0; i < corners.size(); ++i) {
        // Pixel centres lie on whole numbers.
        const Vector2 point = TransformPoint(corners[i]);
        vertices[i] = {point.x - 0.5f, point.y - 0.5f, 0};
    }

    const RenderState::CullMode bothSides(Cull::None);
    if (fill == Fill::Outline) {
        ImmediateDrawQuadOutline(vertices, cornerColors);
    } else {
        ImmediateDrawTexturedQuad(vertices, cornerColors, texCoords, texture);
    }
}

}  // namespace tavrolo
