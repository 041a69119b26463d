#pragma once

#include "engine/foundation/math/transform.h"

namespace orvandel {

/// Moves a placement over time. Its owner copies that to a camera.
class CameraController {
public:
    virtual ~CameraController() = default;

    virtual void Update(float dt) = 0;

    const Transform& GetTransform() const { return transform; }

protected:
    Transform transform;
};

}  // namespace orvandel
