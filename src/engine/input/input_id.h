#pragma once

#include <cstdint>

#include "platform/input/controls.h"

namespace orvandel {

using platform::Key;
using platform::kMaxPads;
using platform::MouseButton;
using platform::PadAxis;
using platform::PadButton;
using platform::PadType;

/// Names a control of a device, or an action: its group in the high half and its number in the low half.
using InputId = std::uint32_t;

constexpr std::uint32_t InputGroupOf(InputId id) {
    return id >> 16;
}

/// As a device index: whichever device is in use.
inline constexpr int kAnyDevice = -1;

/// The controls of the engine's devices. Buttons read 1 or 0. The keyboard's ids take a `Key` as their sub index.
namespace RawInput {

inline constexpr std::uint32_t kMouseGroup = 0x4001;
inline constexpr std::uint32_t kKeyboardGroup = 0x4002;
inline constexpr std::uint32_t kGamepadGroup = 0x4004;

inline constexpr InputId kKeyHeld = 0x40024000;
inline constexpr InputId kKeyUp = 0x40024001;
inline constexpr InputId kKeyDown = 0x40024002;

inline constexpr InputId kMouseX = 0x40014000;
inline constexpr InputId kMouseY = 0x40014001;
inline constexpr InputId kMouseDeltaX = 0x40014002;
inline constexpr InputId kMouseDeltaY = 0x40014003;
inline constexpr InputId kMouseWheel = 0x40014004;

/// The buttons of a device fill three rows of ids: held, gone up this frame, and gone down this frame.
inline constexpr InputId kButtonRow = 0x10;
inline constexpr InputId kFirstMouseButton = 0x40014100;
inline constexpr InputId kFirstPadButton = 0x40044100;

constexpr InputId Held(MouseButton button) {
    return kFirstMouseButton + static_cast<InputId>(button);
}

constexpr InputId Held(PadButton button) {
    return kFirstPadButton + static_cast<InputId>(button);
}

template <class Button>
constexpr InputId EventUp(Button button) {
    return Held(button) + kButtonRow;
}

template <class Button>
constexpr InputId EventDown(Button button) {
    return Held(button) + 2 * kButtonRow;
}

constexpr InputId Axis(PadAxis axis) {
    constexpr InputId kIds[] = {0x40044000, 0x40044001, 0x40044002, 0x40044003, 0x40044010, 0x40044011};
    return kIds[static_cast<int>(axis)];
}

}  // namespace RawInput

/// The actions that fly the engine's debug camera: W and S, D and A, and the mouse's motion in pixels.
namespace CameraAction {

inline constexpr InputId kMove = 0x40104000;
inline constexpr InputId kStrafe = 0x40104001;
inline constexpr InputId kRotateX = 0x40104002;
inline constexpr InputId kRotateY = 0x40104003;

}  // namespace CameraAction
}  // namespace orvandel
