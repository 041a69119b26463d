#pragma once

#include "platform/input/input_frame.h"

namespace platform {

/// Gathers input as it happens and hands it out a frame at a time. The real devices report here through
/// `InputDriver`; tests make the same calls to play the game. Main thread only.
class InputCollector {
public:
    void SetKey(Key key, bool down) { pending.keys.Set(key, down); }

    void SetMouseButton(MouseButton button, bool down) { pending.mouse.buttons.Set(button, down); }
    /// Moves the pointer to a back-buffer pixel; the way there counts as motion.
    void MoveMouseTo(float x, float y);
    /// Motion that leaves the pointer where it is, as in mouse-look mode.
    void AddMouseMotion(float deltaX, float deltaY);
    void TurnWheel(float notches) { pending.mouse.wheel += notches; }

    /// Plugs a pad into the lowest free slot and returns the slot, or -1 when all are taken.
    int ConnectPad(PadType type);
    /// Whatever was held on the pad is dropped without release events, which would confirm things in menus.
    void DisconnectPad(int slot);
    /// These two do nothing for an empty slot.
    void SetPadButton(int slot, PadButton button, bool down);
    void SetPadAxis(int slot, PadAxis axis, float value);

    /// Everything since the last call.
    InputFrame TakeFrame();

    /// Back to no pads and nothing held.
    void Reset() { pending = {}; }

private:
    PadState* FindPad(int slot);

    InputFrame pending;
};

/// The collector that the engine polls.
InputCollector& Input();

}  // namespace platform
