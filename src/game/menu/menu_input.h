#pragma once

#include "engine/foundation/math/vector.h"
#include "engine/input/input_controller.h"
#include "game/services/input/game_action.h"

namespace tavrolo {

/// Whether a `GameAction` or raw input applies in this frame, on any device.
inline bool IsActionOn(InputId action) {
    return InputController::Instance().GetValue(action) != 0;
}

/// In pixels.
inline Vector2 GetCursorPosition() {
    const InputController& input = InputController::Instance();
    return {input.GetValue(GameAction::kCursorPositionX), input.GetValue(GameAction::kCursorPositionY)};
}

}  // namespace tavrolo
