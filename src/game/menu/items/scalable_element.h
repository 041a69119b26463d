#pragma once

#include "game/menu/menu_renderer.h"

namespace tavrolo {

/// A picture cut into three by three cells, of which only the middle ones stretch. A texel of a corner covers one unit
/// of the reference screen, or less where the destination is smaller than the picture. No texture, no drawing.
class ScalableElement {
public:
    /// The middle cell, in fractions of the texture.
    void SetUVCenter(const FloatRect& value) { center = value; }
    void SetTexture(String name);
    void SetTexture(String name, Ref<Texture> loaded);
    void SetColor(const ColorF& value) { color = value; }
    const ColorF& GetColor() const { return color; }
    UVector2 GetTextureSize() const { return tavrolo::GetTextureSize(texture.Get()); }

    void Serialize(Serializer& serializer);
    void Draw(const MenuRenderer& renderer, const URect& rect) const;
    /// Outside any menu. Blending is the caller's.
    void Draw(const URect& rect) const;

private:
    struct Cell {
        FloatRect pixels, texCoords;
    };

    std::array<Cell, 9> CutInto(const FloatRect& pixels) const;

    FloatRect center{0, 0, 1, 1};
    String textureName;
    Ref<Texture> texture;
    ColorF color = ColorF::kWhite;
};

}  // namespace tavrolo
