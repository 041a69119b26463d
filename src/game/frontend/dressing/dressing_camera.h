#pragma once

#include "engine/foundation/math/transform.h"
#include "game/services/wardrobe/customization_settings.h"
#include "game/services/wardrobe/wardrobe_types.h"

namespace tavrolo {

/// Glides between the views of the dancer who is being dressed. It remembers the framing from one visit to the next,
/// so that a visit starts where the last one left the camera.
class DressingCamera {
public:
    enum class Framing { Body, Head, Shoes };

    /// Takes the views of one of the six characters, of the gender given.
    void SetCharacter(Gender gender, int character);
    /// Starts on the framing that the last visit was showing or making for, and heads for the whole body from there.
    /// The next step then only places the camera.
    void Enter();
    /// A glide that is under way keeps its clock.
    void MoveTo(Framing next);
    bool IsBlending() const { return blending; }

    /// Advances the glide by `dt` seconds, or when `forced` only works the view out again. False when there was
    /// nothing to do and the transform stands.
    bool Step(float dt, bool forced = false);
    const Transform& GetTransform() const { return transform; }

private:
    const CustomizationCameraSetup& GetSetup() const;
    Transform GetView(Framing view) const;

    int setupIndex = 0;
    /// Where the glide comes from.
    Framing shownFraming = Framing::Body;
    Framing framing = Framing::Body;
    bool blending = false;
    /// In seconds.
    float blendTime = 0;
    /// The next step places the camera without moving the glide on.
    bool replace = true;
    Transform transform;
};

}  // namespace tavrolo
