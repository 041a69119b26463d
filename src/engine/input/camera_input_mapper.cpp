#include "engine/input/camera_input_mapper.h"

#include "engine/input/input_controller.h"

namespace orvandel {

CameraInputMapper::CameraInputMapper(InputController& controller) : controller(controller) {
    controller.SetId("orvandel/camera/move", CameraAction::kMove);
    controller.SetId("orvandel/camera/strafe", CameraAction::kStrafe);
    controller.SetId("orvandel/camera/rotate x", CameraAction::kRotateX);
    controller.SetId("orvandel/camera/rotate y", CameraAction::kRotateY);
}

float CameraInputMapper::GetValue(InputId id, int device, int /*subIndex*/) const {
    const auto held = [&](Key key) { return controller.GetValue(RawInput::kKeyHeld, device, key); };
    switch (id) {
    case CameraAction::kMove: return held(Key::W) - held(Key::S);
    case CameraAction::kStrafe: return held(Key::D) - held(Key::A);
    case CameraAction::kRotateX: return controller.GetValue(RawInput::kMouseDeltaX, device);
    case CameraAction::kRotateY: return controller.GetValue(RawInput::kMouseDeltaY, device);
    default: return kNoValue;
    }
}

}  // namespace orvandel
