#include "game/menu/items/menu_image.h"

#include "engine/data/object/serializer.h"
#include "engine/foundation/log.h"
#include "engine/render/resources/texture_manager.h"

namespace tavrolo {
namespace {

constexpr ColorF kMissingColor{0.0f, 1.0f, 1.0f};

}  // namespace

RenderState::Blending UseBlendMode(BlendMode mode) {
    return mode == BlendMode::Additive ? RenderState::Blending(Blend::One, Blend::One) : RenderState::Blending();
}

Ref<Texture> LoadMenuTexture(const String& name) {
    if (name.empty()) return nullptr;
    Ref<Texture> texture = TextureManager::Instance().LoadTexture(name);
    if (!texture) DebugPrint("couldn't find texture %s", name.CStr());
    return texture;
}

void MenuImage::SetTexture(String name) {
    if (name == textureName) return;
    textureName = std::move(name);
    LoadTexture();
}

void MenuImage::SetTexture(String name, Ref<Texture> loaded) {
    textureName = std::move(name);
    texture = std::move(loaded);
}

void MenuImage::Serialize(Serializer& serializer) {
    MenuItem::Serialize(serializer);
    if (serializer.Field("Texture", textureName) && serializer.IsReading()) LoadTexture();
    serializer.Field("TextureRect", textureRect);
    serializer.Field("Color", color);
    serializer.Field("Blendmode", blendMode);
}

void MenuImage::Draw(MenuRenderer& renderer) {
    const auto blending = UseBlendMode(blendMode);
    if (!texture) {
        renderer.DrawRect(GetLocalArea(), kMissingColor);
    } else if (drawMode == DrawMode::Gradient) {
        renderer.DrawGradientImage(GetLocalArea(), texture.Get(), cornerColors);
    } else {
        renderer.DrawImage(GetLocalArea(), texture.Get(), color, CornersOf(textureRect));
    }
}

}  // namespace tavrolo
