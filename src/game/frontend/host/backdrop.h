#pragma once

#include <cstdint>

#include "engine/foundation/math/color.h"
#include "engine/foundation/math/vector.h"
#include "engine/render/resources/texture.h"
#include "game/menu/layout/units.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// What lies behind the front end's screens: a navy fill, and a picture that slides away in a random direction between
/// two screens and comes back from the opposite one. Without the picture's file there is only the fill.
class Backdrop {
public:
    static constexpr Color32 kColor{17, 27, 54};

    Backdrop();

    void Load();
    void SlideOut();
    void SlideIn();
    void Update(float dt);

    static void DrawFill(std::uint8_t alpha);
    void DrawPicture() const;

private:
    Ref<Texture> backgroundTexture;
    /// Where the picture rests: its centre, in percent of the screen, and a size one reference screen high.
    URect backgroundRect;
    Vector2 slideDirection;
    /// In units of the reference screen. The picture moves the opposite way.
    Vector2 slideOffset, slideTarget;
};

}  // namespace tavrolo
