#pragma once

#include "engine/foundation/singleton.h"
#include "engine/input/input_id.h"
#include "platform/input/input_frame.h"

/// The devices, each holding what was last polled. Game code reads them through the `InputController`, which can be
/// switched off, and comes here only for what they are rather than what they do. Main thread only.
namespace orvandel {

/// Starts looking for pads. A dance mat that is not recognised by itself is named in the setting
/// "Orvandel/Input/DanceMat/name"; "Orvandel/Input/DanceMat/buttons" lists its button numbers for left, down, up,
/// right, X, Y, A, B, Back and Start, separated by commas.
void OpenInputDevices();
void CloseInputDevices();

/// Once a frame: gives every device what has happened since the last call.
void PollInputDevices();

class KeyboardInput : public Singleton<KeyboardInput> {
public:
    const platform::ButtonSet<Key>& GetKeys() const { return keys; }

private:
    friend void PollInputDevices();

    platform::ButtonSet<Key> keys;
};

class MouseInputPc : public Singleton<MouseInputPc> {
public:
    const platform::MouseState& GetState() const { return state; }

    /// Mouse-look: the pointer is captured and only the deltas change.
    void SetRelativeMode(bool relative);
    bool IsRelativeMode() const { return relativeMode; }

private:
    friend void PollInputDevices();

    platform::MouseState state;
    bool relativeMode = false;
};

/// The mouse, whatever the platform: this one has only the one kind.
using MouseInput = MouseInputPc;

class GamepadInputPc : public Singleton<GamepadInputPc> {
public:
    /// Any index may be asked for; an absent pad is at rest.
    const platform::PadState& GetState(int pad) const;

    bool IsConnected(int pad) const { return GetState(pad).type != PadType::Absent; }
    bool IsDanceMat(int pad) const { return GetState(pad).type == PadType::DanceMat; }

private:
    friend void PollInputDevices();

    std::array<platform::PadState, kMaxPads> pads;
};

}  // namespace orvandel
