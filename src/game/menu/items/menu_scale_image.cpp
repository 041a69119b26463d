#include "game/menu/items/menu_scale_image.h"

#include "engine/data/object/serializer.h"

namespace tavrolo {

void MenuScaleImage::Serialize(Serializer& serializer) {
    MenuItem::Serialize(serializer);
    element.Serialize(serializer);
    serializer.Field("Blendmode", blendMode);
}

void MenuScaleImage::Draw(MenuRenderer& renderer) {
    const auto blending = UseBlendMode(blendMode);
    element.Draw(renderer, GetLocalArea());
}

}  // namespace tavrolo
