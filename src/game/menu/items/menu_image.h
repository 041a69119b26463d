#pragma once

#include "engine/render/device/render_state.h"
#include "game/menu/menu_item.h"
#include "game/menu/menu_renderer.h"

namespace tavrolo {

/// `Additive` takes no notice of alpha: its pictures stand on black.
enum class BlendMode { Normal, Additive };

/// Switches the mode on for as long as the result lives.
RenderState::Blending UseBlendMode(BlendMode mode);

/// Null for an empty name; null with a report for a picture that cannot be found.
Ref<Texture> LoadMenuTexture(const String& name);

/// A picture stretched over the item's area. Without a texture it shows in cyan.
class MenuImage : public MenuItem {
public:
    enum class DrawMode { Textured, Gradient };

    /// Loads the picture, unless it is the one that the item has.
    void SetTexture(String name);
    void SetTexture(String name, Ref<Texture> loaded);
    /// Loads the named picture again.
    void LoadTexture() { texture = LoadMenuTexture(textureName); }
    const String& GetTextureName() const { return textureName; }
    Texture* GetTexture() const { return texture.Get(); }

    /// In fractions of the texture. A negative size flips it.
    void SetTextureRect(const FloatRect& rect) { textureRect = rect; }
    void SetColor(const ColorF& value) { color = value; }
    const ColorF& GetColor() const { return color; }
    void SetBlendMode(BlendMode mode) { blendMode = mode; }
    /// `Gradient` draws the whole texture in the corner colours.
    void SetDrawMode(DrawMode mode) { drawMode = mode; }
    void SetCornerColors(const QuadColors& colors) { cornerColors = colors; }

    void Serialize(Serializer& serializer) override;
    void Draw(MenuRenderer& renderer) override;

private:
    String textureName;
    Ref<Texture> texture;
    FloatRect textureRect{0, 0, 1, 1};
    ColorF color = ColorF::kWhite;
    BlendMode blendMode = BlendMode::Normal;
    DrawMode drawMode = DrawMode::Textured;
    QuadColors cornerColors{{{78, 112, 255}, {186, 38, 255}, {11, 78, 255}, {38, 146, 255}}};
};

}  // namespace tavrolo
