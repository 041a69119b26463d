#pragma once

#include "game/menu/items/menu_image.h"
#include "game/menu/items/scalable_element.h"

namespace tavrolo {

/// A `ScalableElement` over the item's area: a box or bar whose corners keep their shape.
class MenuScaleImage : public MenuItem {
public:
    void SetTexture(String name) { element.SetTexture(std::move(name)); }
    void SetTexture(String name, Ref<Texture> loaded) { element.SetTexture(std::move(name), std::move(loaded)); }
    void SetUVCenter(const FloatRect& center) { element.SetUVCenter(center); }
    void SetColor(const ColorF& color) { element.SetColor(color); }
    const ColorF& GetColor() const { return element.GetColor(); }
    UVector2 GetTextureSize() const { return element.GetTextureSize(); }

    void Serialize(Serializer& serializer) override;
    void Draw(MenuRenderer& renderer) override;

private:
    ScalableElement element;
    BlendMode blendMode = BlendMode::Normal;
};

}  // namespace tavrolo
