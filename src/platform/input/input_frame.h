#pragma once

#include <array>
#include <bitset>

#include "platform/input/controls.h"

namespace platform {

/// What the buttons of one device did during one frame. A tap that began and ended inside the frame counts as held,
/// pressed and released at once, so that no step is lost at a low frame rate. Unknown buttons are never down.
template <typename Button>
class ButtonSet {
public:
    bool IsHeld(Button button) const { return Test(down, button) || Test(pressed, button); }
    bool WasPressed(Button button) const { return Test(pressed, button); }
    bool WasReleased(Button button) const { return Test(released, button); }

    void Set(Button button, bool isDown) {
        const auto index = static_cast<std::size_t>(button);
        if (index >= down.size() || down[index] == isDown) return;
        down[index] = isDown;
        (isDown ? pressed : released).set(index);
    }

    void ForgetEvents() {
        pressed.reset();
        released.reset();
    }

private:
    using Bits = std::bitset<kCountOf<Button>>;

    static bool Test(const Bits& bits, Button button) {
        const auto index = static_cast<std::size_t>(button);
        return index < bits.size() && bits[index];
    }

    Bits down;
    Bits pressed;
    Bits released;
};

struct MouseState {
    ButtonSet<MouseButton> buttons;
    float x = 0;  ///< Back-buffer pixels from the top left.
    float y = 0;
    float deltaX = 0;
    float deltaY = 0;
    float wheel = 0;  ///< Notches, positive away from the user.
};

struct PadState {
    PadType type = PadType::Absent;
    ButtonSet<PadButton> buttons;
    std::array<float, kCountOf<PadAxis>> axes{};

    float Axis(PadAxis axis) const { return axes[static_cast<std::size_t>(axis)]; }
};

/// Everything the player did between two polls.
struct InputFrame {
    ButtonSet<Key> keys;
    MouseState mouse;
    std::array<PadState, kMaxPads> pads;
};

}  // namespace platform
