#include "engine/input/input_devices.h"

#include "engine/data/settings/settings.h"
#include "engine/foundation/log.h"
#include "platform/input/input_collector.h"
#include "platform/input/input_driver.h"

namespace orvandel {

void OpenInputDevices() {
    const Settings& settings = Settings::Instance();
    platform::InputDriver::DanceMatSetup mats{.name = settings.GetString("Orvandel/Input/DanceMat/name")};
    for (const String& number : settings.GetString("Orvandel/Input/DanceMat/buttons").Split(","))
        mats.buttons.push_back(StringToInt(number));
    if (!platform::InputDriver::OpenPads(std::move(mats))) LoadStepHook("Gamepads are not available");
}

void CloseInputDevices() {
    platform::InputDriver::ClosePads();
    MouseInputPc::Instance().SetRelativeMode(false);
    platform::Input().Reset();
}

void PollInputDevices() {
    const platform::InputFrame frame = platform::Input().TakeFrame();
    KeyboardInput::Instance().keys = frame.keys;
    MouseInputPc::Instance().state = frame.mouse;
    GamepadInputPc::Instance().pads = frame.pads;
}

void MouseInputPc::SetRelativeMode(bool relative) {
    if (relative == relativeMode) return;
    relativeMode = relative;
    // The pointer's last stretch as a pointer must not turn the view.
    if (relative) state.deltaX = state.deltaY = 0;
    platform::InputDriver::SetRelativeMouse(relative);
}

const platform::PadState& GamepadInputPc::GetState(int pad) const {
    static constexpr platform::PadState kAbsent;
    return pad >= 0 && pad < kMaxPads ? pads[pad] : kAbsent;
}

}  // namespace orvandel
