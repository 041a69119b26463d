#include "game/stage/models/first_person_controller.h"

#include "engine/frame/mouse_cursor.h"
#include "engine/input/input_controller.h"
#include "engine/input/input_devices.h"

namespace tavrolo {
namespace {

constexpr float kRadiansPerUnit = 0.002f;

float Read(std::string_view action) {
    return InputController::Instance().GetValue(action);
}

void CaptureMouse(bool capture) {
    MouseInputPc::Instance().SetRelativeMode(capture);
    MouseCursor::Instance().Show(!capture);
}

}  // namespace

void FirstPersonController::Update(float dt) {
    Quaternion orientation = transform.GetRotation();
    Vector3 step = orientation.Rotate(kAxisZ) * Read("tavrolo/fp camera/move");

    if (Read("tavrolo/exploration/freelook on") != 0) {
        CaptureMouse(true);
    } else if (Read("tavrolo/exploration/freelook off") != 0) {
        CaptureMouse(false);
    }

    if (Read("tavrolo/exploration/freelook") != 0) {
        const Vector3 worldUp = orientation.Inverted().Rotate(kAxisY);
        orientation *= Quaternion(worldUp, Read("tavrolo/fp camera/rotate x") * kRadiansPerUnit) *
                       Quaternion(kAxisX, Read("tavrolo/fp camera/rotate y") * kRadiansPerUnit);
        SetOrientation(orientation.Normalized());
    }

    step += orientation.Rotate(kAxisX) * Read("tavrolo/fp camera/strafe");
    step.y = 0;
    SetPosition(transform.GetTranslation() + step * (speed * dt));
}

}  // namespace tavrolo
