#include "engine/render/cameras/free_fly_controller.h"

#include "engine/input/input_controller.h"

namespace orvandel {

void FreeFlyController::Update(float dt) {
    constexpr float kRadiansPerPixel = 0.002f;
    const InputController& input = InputController::Instance();

    yaw += input.GetValue(CameraAction::kRotateX) * kRadiansPerPixel;
    pitch = ClampFloat(-kHalfPi, pitch + input.GetValue(CameraAction::kRotateY) * kRadiansPerPixel, kHalfPi);
    transform.SetRotation(Quaternion(kAxisY, yaw) * Quaternion(kAxisX, pitch));

    const Vector3 step(input.GetValue(CameraAction::kStrafe), 0, input.GetValue(CameraAction::kMove));
    SetPosition(GetPosition() + transform.GetRotation().Rotate(step) * (speed * dt));
}

}  // namespace orvandel
