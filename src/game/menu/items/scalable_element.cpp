#include "game/menu/items/scalable_element.h"

#include "engine/data/object/serializer.h"
#include "game/menu/items/menu_image.h"

namespace tavrolo {

void ScalableElement::SetTexture(String name) {
    textureName = std::move(name);
    texture = LoadMenuTexture(textureName);
}

void ScalableElement::SetTexture(String name, Ref<Texture> loaded) {
    textureName = std::move(name);
    texture = std::move(loaded);
}

void ScalableElement::Serialize(Serializer& serializer) {
    const Serializer::Group group(serializer, "ScalableElement");
    if (serializer.Field("Texture", textureName) && serializer.IsReading()) SetTexture(textureName);
    serializer.Field("UV Center", center);
    serializer.Field("Color", color);
}

std::array<ScalableElement::Cell, 9> ScalableElement::CutInto(const FloatRect& pixels) const {
    // The whole picture, at the size at which its corners are drawn.
    const Vector2 texels = texture->GetSize();
    const Vector2 picture = texels * std::min({Vx(1).ToPixels(), pixels.width / texels.x, pixels.height / texels.y});

    const float us[] = {0, center.x, center.Right(), 1};
    const float vs[] = {0, center.y, center.Bottom(), 1};
    const float xs[] = {pixels.x, pixels.x + picture.x * us[1], pixels.Right() - picture.x * (1 - us[2]),
                        pixels.Right()};
    const float ys[] = {pixels.y, pixels.y + picture.y * vs[1], pixels.Bottom() - picture.y * (1 - vs[2]),
                        pixels.Bottom()};

    std::array<Cell, 9> cells;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            cells[row * 3 + column] = {FloatRect::FromEdges(xs[column], ys[row], xs[column + 1], ys[row + 1]),
                                       FloatRect::FromEdges(us[column], vs[row], us[column + 1], vs[row + 1])};
        }
    }
    return cells;
}

void ScalableElement::Draw(const MenuRenderer& renderer, const URect& rect) const {
    if (!texture) return;
    for (const Cell& cell : CutInto(rect.ToPixels())) {
        renderer.DrawImage({cell.pixels, Unit::PixelX}, texture.Get(), color, CornersOf(cell.texCoords));
    }
}

void ScalableElement::Draw(const URect& rect) const {
    Draw(MenuRenderer(), rect);
}

}  // namespace tavrolo
