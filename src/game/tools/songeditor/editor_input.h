#pragma once

#include "engine/foundation/math/vector.h"
#include "engine/input/input_controller.h"
#include "game/services/engine_names.h"

/// What the editor's panels read of the keyboard and the mouse, on any device. Each panel asks for itself, so one
/// press can reach several of them. The mouse is in back-buffer pixels.
namespace tavrolo::editor_input {

inline float Raw(InputId id, int subIndex = 0) {
    return InputController::Instance().GetValue(id, kAnyDevice, subIndex);
}

inline bool IsHeld(Key key) {
    return Raw(RawInput::kKeyHeld, static_cast<int>(key)) > 0;
}

/// Only in the frame in which it goes down.
inline bool IsPressed(Key key) {
    return Raw(RawInput::kKeyDown, static_cast<int>(key)) > 0;
}

inline bool WentDown(MouseButton button) {
    return Raw(RawInput::EventDown(button)) > 0;
}

inline bool WentUp(MouseButton button) {
    return Raw(RawInput::EventUp(button)) > 0;
}

inline Vector2 MousePosition() {
    return {Raw(RawInput::kMouseX), Raw(RawInput::kMouseY)};
}

/// Notches in this frame; below 0 when turned towards the user.
inline float Wheel() {
    return Raw(RawInput::kMouseWheel);
}

inline bool IsControlHeld() {
    return IsHeld(Key::LeftControl);
}

inline bool IsShiftHeld() {
    return IsHeld(Key::LeftShift);
}

}  // namespace tavrolo::editor_input
