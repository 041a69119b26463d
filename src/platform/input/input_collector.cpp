#include "platform/input/input_collector.h"

#include <algorithm>

namespace platform {
namespace {

// Worn triggers do not return to zero, and the game takes any other value as a pull.
constexpr float kTriggerDeadZone = 0.12f;

float Condition(PadAxis axis, float value) {
    if (axis != PadAxis::LeftTrigger && axis != PadAxis::RightTrigger) return std::clamp(value, -1.0f, 1.0f);
    return std::clamp((value - kTriggerDeadZone) / (1 - kTriggerDeadZone), 0.0f, 1.0f);
}

}  // namespace

void InputCollector::MoveMouseTo(float x, float y) {
    AddMouseMotion(x - pending.mouse.x, y - pending.mouse.y);
    pending.mouse.x = x;
    pending.mouse.y = y;
}

void InputCollector::AddMouseMotion(float deltaX, float deltaY) {
    pending.mouse.deltaX += deltaX;
    pending.mouse.deltaY += deltaY;
}

int InputCollector::ConnectPad(PadType type) {
    for (int slot = 0; slot < kMaxPads; ++slot) {
        if (FindPad(slot)) continue;
        pending.pads[slot].type = type;
        return slot;
    }
    return -1;
}

void InputCollector::DisconnectPad(int slot) {
    if (PadState* pad = FindPad(slot)) *pad = {};
}

void InputCollector::SetPadButton(int slot, PadButton button, bool down) {
    if (PadState* pad = FindPad(slot)) pad->buttons.Set(button, down);
}

void InputCollector::SetPadAxis(int slot, PadAxis axis, float value) {
    if (PadState* pad = FindPad(slot)) pad->axes[static_cast<std::size_t>(axis)] = Condition(axis, value);
}

InputFrame InputCollector::TakeFrame() {
    const InputFrame frame = pending;
    pending.keys.ForgetEvents();
    pending.mouse.buttons.ForgetEvents();
    pending.mouse.deltaX = pending.mouse.deltaY = pending.mouse.wheel = 0;
    for (PadState& pad : pending.pads) pad.buttons.ForgetEvents();
    return frame;
}

PadState* InputCollector::FindPad(int slot) {
    if (slot < 0 || slot >= kMaxPads || pending.pads[slot].type == PadType::Absent) return nullptr;
    return &pending.pads[slot];
}

InputCollector& Input() {
    static InputCollector collector;
    return collector;
}

}  // namespace platform
