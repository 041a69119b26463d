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

    /// Follows the wardrobe's settings.
    DressingCamera() = default;
    /// Borrowed.
    explicit DressingCamera(CustomizationSettings& settings) : ownSettings(&settings) {}

    /// Takes the views of one of the six characters, of the gender given.
    void SetCharacter(Gender gender, int character);
    /// Starts on the framing that the last visit was showing or making for, and heads for the whole body from there.
    /// It marks the settings changed, so that the next step only places the camera.
    void Enter();
    /// A glide that is under way keeps its clock.
    void MoveTo(Framing next);
    bool IsBlending() const { return blending; }

    /// Advances the glide by `dt` seconds, or when `forced` or the settings are marked changed only works the view out
    /// again and clears the mark. False when there was nothing to do and the transform stands.
    bool Step(float dt, bool forced = false);
    const Transform& GetTransform() const { return transform; }

private:
    const CustomizationCameraSetup& GetSetup() const;
    Transform GetView(Framing view) const;

    CustomizationSettings& GetSettings() const;

    CustomizationSettings* ownSettings = nullptr;
    int setupIndex = 0;
    /// Where the glide comes from.
    Framing shownFraming = Framing::Body;
    Framing framing = Framing::Body;
    bool blending = false;
    /// In seconds.
    float blendTime = 0;
    Transform transform;
};

}  // namespace tavrolo
