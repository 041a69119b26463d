#pragma once

#include "engine/foundation/math/transform.h"
#include "game/services/wardrobe/customization_settings.h"
#include "game/services/wardrobe/wardrobe_types.h"

namespace tavrolo {

/// Glides between the views of the dancer who is being dressed.
class DressingCamera {
public:
    enum class Framing { Body, Head, Shoes };

    /// Cuts to the whole body of one of the six characters.
    void Start(Gender gender, int character);
    /// A glide that is under way keeps its clock.
    void MoveTo(Framing framing);
    bool IsMoving() const { return shown != target; }

    void Update(float dt);
    Transform GetTransform() const;

private:
    Transform GetView(Framing framing) const;

    CustomizationCameraSetup setup;
    Framing shown = Framing::Body;
    Framing target = Framing::Body;
    float blendTime = 0;
};

}  // namespace tavrolo
