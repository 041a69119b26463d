#include "engine/input/device_input_mapper.h"

#include <cmath>
#include <span>

#include "engine/input/input_controller.h"
#include "engine/input/input_devices.h"

namespace orvandel {
namespace {

using namespace RawInput;
using platform::kCountOf;

struct MouseAxis {
    const char* name;
    InputId id;
    float platform::MouseState::*value;
};

constexpr MouseAxis kMouseAxes[] = {
    {"mouse/position x", kMouseX, &platform::MouseState::x},
    {"mouse/position y", kMouseY, &platform::MouseState::y},
    {"mouse/delta x", kMouseDeltaX, &platform::MouseState::deltaX},
    {"mouse/delta y", kMouseDeltaY, &platform::MouseState::deltaY},
    {"mouse/wheel", kMouseWheel, &platform::MouseState::wheel},
};

constexpr const char* kMouseButtonNames[kCountOf<MouseButton>] = {"left", "right", "middle"};

constexpr const char* kPadButtonNames[kCountOf<PadButton>] = {
    "up",         "down",        "left",          "right",         "a", "b", "x", "y", "start", "back",
    "left thumb", "right thumb", "left shoulder", "right shoulder"};

constexpr const char* kPadAxisNames[kCountOf<PadAxis>] = {"left stick x",  "left stick y", "right stick x",
                                                          "right stick y", "left trigger", "right trigger"};

template <class Button>
void NameButtons(InputController& controller, const std::string& device, std::span<const char* const> names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto button = static_cast<Button>(i);
        controller.SetId(device + "/button " + names[i], Held(button));
        controller.SetId(device + "/event up " + names[i], EventUp(button));
        controller.SetId(device + "/event down " + names[i], EventDown(button));
    }
}

template <class Button>
float ReadButton(const platform::ButtonSet<Button>& buttons, InputId id) {
    const auto button = static_cast<Button>(id % kButtonRow);
    if (id == Held(button)) return buttons.IsHeld(button);
    if (id == EventUp(button)) return buttons.WasReleased(button);
    if (id == EventDown(button)) return buttons.WasPressed(button);
    return InputMapper::kNoValue;
}

float ReadKeyboard(InputId id, int code) {
    const auto& keys = KeyboardInput::Instance().GetKeys();
    const Key key = code > 0 && code < static_cast<int>(Key::Count) ? static_cast<Key>(code) : Key::None;
    switch (id) {
    case kKeyHeld: return keys.IsHeld(key);
    case kKeyUp: return keys.WasReleased(key);
    case kKeyDown: return keys.WasPressed(key);
    default: return InputMapper::kNoValue;
    }
}

float ReadMouse(InputId id) {
    const platform::MouseState& mouse = MouseInputPc::Instance().GetState();
    for (const MouseAxis& axis : kMouseAxes) {
        if (id == axis.id) return mouse.*axis.value;
    }
    return ReadButton(mouse.buttons, id);
}

float ReadPad(InputId id, int index) {
    const platform::PadState& pad = GamepadInputPc::Instance().GetState(index);
    for (std::size_t axis = 0; axis < pad.axes.size(); ++axis) {
        if (id == Axis(static_cast<PadAxis>(axis))) return pad.axes[axis];
    }
    return ReadButton(pad.buttons, id);
}

float ReadAnyPad(InputId id) {
    float furthest = 0;
    for (int index = 0; index < kMaxPads; ++index) {
        const float value = ReadPad(id, index);
        if (std::abs(value) > std::abs(furthest)) furthest = value;
    }
    return furthest;
}

}  // namespace

DeviceInputMapper::DeviceInputMapper(InputController& controller) {
    controller.SetId("keyboard/pressed", kKeyHeld);
    controller.SetId("keyboard/event up", kKeyUp);
    controller.SetId("keyboard/event down", kKeyDown);

    for (const MouseAxis& axis : kMouseAxes) controller.SetId(axis.name, axis.id);
    NameButtons<MouseButton>(controller, "mouse", kMouseButtonNames);

    for (std::size_t axis = 0; axis < std::size(kPadAxisNames); ++axis)
        controller.SetId(std::string("gamepad/") + kPadAxisNames[axis], Axis(static_cast<PadAxis>(axis)));
    NameButtons<PadButton>(controller, "gamepad", kPadButtonNames);
}

float DeviceInputMapper::GetValue(InputId id, int device, int subIndex) const {
    switch (InputGroupOf(id)) {
    case kKeyboardGroup: return ReadKeyboard(id, subIndex);
    case kMouseGroup: return ReadMouse(id);
    case kGamepadGroup: return device == kAnyDevice ? ReadAnyPad(id) : ReadPad(id, device);
    default: return kNoValue;
    }
}

}  // namespace orvandel
