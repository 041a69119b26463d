#pragma once

#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/input/input_collector.h"
#include "platform/input/input_driver.h"

namespace platform {

/// One plugged-in pad or mat, which holds a slot of the collector for as long as it lives. A device is read through its
/// controller mapping when it has a usable one, and as a plain joystick with the customary layout otherwise.
class PadDevice {
public:
    /// Null when the device cannot be opened, is nothing to play with, or finds no free slot.
    static std::unique_ptr<PadDevice> Open(int deviceIndex, const InputDriver::DanceMatSetup& mats,
                                           InputCollector& collector);
    ~PadDevice();
    PadDevice(const PadDevice&) = delete;
    PadDevice& operator=(const PadDevice&) = delete;

    SDL_JoystickID Id() const { return SDL_JoystickInstanceID(joystick); }

    /// Ignores the events of other devices.
    void HandleEvent(const SDL_Event& event);

private:
    PadDevice(SDL_Joystick* joystick, InputCollector& collector) : joystick(joystick), collector(collector) {}

    void ChooseMapping(int deviceIndex, const InputDriver::DanceMatSetup& mats);
    void HandleMappedEvent(const SDL_Event& event);
    void HandlePlainEvent(const SDL_Event& event);
    void OnPlainButton(int number, bool down);
    void OnHat(int directions);
    void OnAxis(int number, int value);

    SDL_Joystick* joystick;
    SDL_GameController* controller = nullptr;
    InputCollector& collector;
    PadType type = PadType::Gamepad;
    int slot = -1;
    std::vector<int> matButtons;
    int hat = SDL_HAT_CENTERED;
    /// Arrows held through their own buttons, as hat bits: a mat may report them on a hat as well.
    int arrowButtons = 0;
};

}  // namespace platform
