#pragma once

#include "engine/render/cameras/camera_controller.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Walks at a constant height, and looks round while the free-look action is held.
class FirstPersonController : public CameraController {
public:
    void Update(float dt) override;

    void SetPosition(const Vector3& position) { transform.SetTranslation(position); }
    void SetOrientation(const Quaternion& orientation) { transform.SetRotation(orientation); }
    Vector3 GetViewDirection() const { return transform.GetMatrix().Column(2).Xyz().Normalized(); }

    /// Metres a second for each unit of input.
    float speed = 1;
};

}  // namespace tavrolo
