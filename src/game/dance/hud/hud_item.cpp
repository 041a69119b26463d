#include "game/dance/hud/hud_item.h"

#include "engine/render/resources/texture_manager.h"

namespace tavrolo {

Ref<Texture> HudItem::LoadPicture(std::string_view path) {
    return TextureManager::Instance().LoadTextureOrMissing(String("[CP]/Hud/").Append(path));
}

void HudItem::DrawCentered(MenuRenderer& renderer, Texture* texture, const UVector2& centre, const ColorF& color,
                           float scale) {
    DrawInRect(renderer, texture, centre, color, GetTextureSize(texture) * scale);
}

void HudItem::DrawInRect(MenuRenderer& renderer, Texture* texture, const UVector2& centre, const ColorF& color,
                         const UVector2& size) {
    if (texture && color.a > 0) renderer.DrawImage({centre - size * 0.5f, size}, texture, color);
}

void HudItem::DrawRotated(MenuRenderer& renderer, Texture* texture, const UVector2& centre, const ColorF& color,
                          float angle, float scale) {
    renderer.PushTransform(MakeRotationMatrix2D(angle) * MakeTranslationMatrix2D(centre.ToPixels()));
    DrawCentered(renderer, texture, {}, color, scale);
    renderer.PopTransform();
}

void HudItem::DrawWedge(MenuRenderer& renderer, Texture& texture, const UVector2& topLeft, const ColorF& color,
                        const Wedge& wedge) {
    const QuadTexCoords places{
        {{wedge.topLeft, 0}, {wedge.topRight, 0}, {wedge.bottomRight, 1}, {wedge.bottomLeft, 1}}};
    UQuad corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        corners[i] = topLeft + UVector2(places[i].Scaled(texture.GetSize()), Unit::PixelX);
    }
    renderer.DrawTexturedQuad(corners, &texture, color, places);
}

void HudCanvas::Serialize(Serializer& serializer) {
    HudItem::Serialize(serializer);
    serializer.Field("Color", color);
}

}  // namespace tavrolo
