#include "platform/input/pad_hub.h"

#include <algorithm>

namespace platform {

PadHub::PadHub(InputCollector& collector, InputDriver::DanceMatSetup mats)
    : collector(collector), mats(std::move(mats)) {
    OpenNewDevices();
}

void PadHub::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_JOYDEVICEREMOVED:
        std::erase_if(pads, [&](const auto& pad) { return pad->Id() == event.jdevice.which; });
        [[fallthrough]];
    case SDL_JOYDEVICEADDED: OpenNewDevices(); break;
    default:
        for (const auto& pad : pads) pad->HandleEvent(event);
    }
}

void PadHub::OpenNewDevices() {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        if (std::ranges::any_of(pads, [id](const auto& pad) { return pad->Id() == id; })) continue;
        if (auto pad = PadDevice::Open(index, mats, collector)) pads.push_back(std::move(pad));
    }
}

}  // namespace platform
