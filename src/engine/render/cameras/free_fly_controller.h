#pragma once

#include "engine/render/cameras/camera_controller.h"

namespace orvandel {

/// The debug camera: W and S fly along the view, A and D sideways, and the mouse turns it. It never rolls.
class FreeFlyController : public CameraController {
public:
    void Update(float dt) override;

    const Vector3& GetPosition() const { return transform.GetTranslation(); }
    void SetPosition(const Vector3& position) { transform.SetTranslation(position); }

    /// In metres a second.
    void SetSpeed(float value) { speed = value; }

private:
    float speed = 1;
    float yaw = 0;
    float pitch = 0;
};

}  // namespace orvandel
