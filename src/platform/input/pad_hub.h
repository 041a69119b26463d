#pragma once

#include <memory>
#include <vector>

#include "platform/input/pad_device.h"

namespace platform {

/// Owns the plugged-in pads and follows their coming and going. A pad keeps its slot while others are unplugged; one
/// too many waits until a slot is free.
class PadHub {
public:
    PadHub(InputCollector& collector, InputDriver::DanceMatSetup mats);

    void HandleEvent(const SDL_Event& event);

private:
    void OpenNewDevices();

    InputCollector& collector;
    InputDriver::DanceMatSetup mats;
    std::vector<std::unique_ptr<PadDevice>> pads;
};

}  // namespace platform
