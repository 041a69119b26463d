#include "platform/input/pad_device.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace platform {
namespace {

using enum PadButton;

// Motion sensors and some keyboards pose as joysticks, and must not take the first player's slot.
constexpr int kFewestButtons = 4;

constexpr std::string_view kMatNameHints[] = {"danc", "step pad", "steppad", "foot pad"};

/// In the order of SDL_GameControllerButton; `Count` for the one we do not use.
constexpr PadButton kMappedButtons[] = {
    A, B, X, Y, Back, Count, Start, LeftThumb, RightThumb, LeftShoulder, RightShoulder, Up, Down, Left, Right};

/// By button number. The two gaps are the lower shoulder buttons, which stand in for triggers.
constexpr PadButton kJoystickButtons[] = {A,     B,     X,    Y,     LeftShoulder, RightShoulder,
                                          Count, Count, Back, Start, LeftThumb,    RightThumb};
constexpr int kLeftTriggerButton = 6;
constexpr int kRightTriggerButton = 7;
constexpr int kStickAxes = 4;

constexpr PadButton kMatButtons[] = {Left, Down, Up, Right, X, Y, A, B, Back, Start};

struct Arrow {
    PadButton button;
    int hatBit;
};
constexpr Arrow kArrows[] = {{Up, SDL_HAT_UP}, {Down, SDL_HAT_DOWN}, {Left, SDL_HAT_LEFT}, {Right, SDL_HAT_RIGHT}};

bool Mentions(std::string_view name, std::string_view word) {
    const auto sameLetter = [](char a, char b) { return SDL_tolower(a) == SDL_tolower(b); };
    return !std::ranges::search(name, word, sameLetter).empty();
}

bool IsMat(SDL_Joystick* joystick, const InputDriver::DanceMatSetup& mats) {
    if (SDL_JoystickGetType(joystick) == SDL_JOYSTICK_TYPE_DANCE_PAD) return true;
    const char* name = SDL_JoystickName(joystick);
    if (!name) return false;
    return Mentions(name, mats.name) ||
           std::ranges::any_of(kMatNameHints, [name](std::string_view hint) { return Mentions(name, hint); });
}

/// A hat or an axis cannot be left and right at once, which a jump is.
bool HasIndependentArrows(SDL_GameController* controller) {
    return SDL_GameControllerGetBindForButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT).bindType ==
           SDL_CONTROLLER_BINDTYPE_BUTTON;
}

}  // namespace

std::unique_ptr<PadDevice> PadDevice::Open(int deviceIndex, const InputDriver::DanceMatSetup& mats,
                                           InputCollector& collector) {
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick) return nullptr;
    std::unique_ptr<PadDevice> pad(new PadDevice(joystick, collector));
    if (SDL_JoystickNumButtons(joystick) < kFewestButtons) return nullptr;

    if (IsMat(joystick, mats)) pad->type = PadType::DanceMat;
    pad->slot = collector.ConnectPad(pad->type);
    if (pad->slot < 0) return nullptr;
    pad->ChooseMapping(deviceIndex, mats);
    return pad;
}

PadDevice::~PadDevice() {
    collector.DisconnectPad(slot);
    if (controller) SDL_GameControllerClose(controller);
    SDL_JoystickClose(joystick);
}

void PadDevice::ChooseMapping(int deviceIndex, const InputDriver::DanceMatSetup& mats) {
    if (SDL_IsGameController(deviceIndex)) controller = SDL_GameControllerOpen(deviceIndex);
    if (type != PadType::DanceMat) return;

    if (controller && (!mats.buttons.empty() || !HasIndependentArrows(controller))) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    matButtons = mats.buttons;
    if (matButtons.empty()) {
        matButtons.resize(std::size(kMatButtons));
        std::iota(matButtons.begin(), matButtons.end(), 0);
    }
}

void PadDevice::HandleEvent(const SDL_Event& event) {
    if (controller) {
        HandleMappedEvent(event);
    } else {
        HandlePlainEvent(event);
    }
}

void PadDevice::HandleMappedEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (event.cbutton.which != Id() || event.cbutton.button >= std::size(kMappedButtons)) break;
        collector.SetPadButton(slot, kMappedButtons[event.cbutton.button], event.cbutton.state == SDL_PRESSED);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.which == Id() && event.caxis.axis < kCountOf<PadAxis>)
            OnAxis(event.caxis.axis, event.caxis.value);
        break;
    default: break;
    }
}

void PadDevice::HandlePlainEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (event.jbutton.which == Id()) OnPlainButton(event.jbutton.button, event.jbutton.state == SDL_PRESSED);
        break;
    case SDL_JOYHATMOTION:
        if (event.jhat.which == Id() && event.jhat.hat == 0) OnHat(event.jhat.value);
        break;
    case SDL_JOYAXISMOTION:
        if (event.jaxis.which == Id() && event.jaxis.axis < kStickAxes) OnAxis(event.jaxis.axis, event.jaxis.value);
        break;
    default: break;
    }
}

void PadDevice::OnPlainButton(int number, bool down) {
    PadButton button = Count;
    if (type == PadType::DanceMat) {
        const auto index = static_cast<std::size_t>(std::ranges::find(matButtons, number) - matButtons.begin());
        if (index < std::min(matButtons.size(), std::size(kMatButtons))) button = kMatButtons[index];
    } else if (number == kLeftTriggerButton || number == kRightTriggerButton) {
        const PadAxis trigger = number == kLeftTriggerButton ? PadAxis::LeftTrigger : PadAxis::RightTrigger;
        collector.SetPadAxis(slot, trigger, down ? 1.0f : 0.0f);
    } else if (number < std::ssize(kJoystickButtons)) {
        button = kJoystickButtons[number];
    }

    const Arrow* arrow = std::ranges::find(kArrows, button, &Arrow::button);
    if (arrow == std::end(kArrows)) {
        collector.SetPadButton(slot, button, down);
        return;
    }
    arrowButtons = down ? arrowButtons | arrow->hatBit : arrowButtons & ~arrow->hatBit;
    OnHat(hat);
}

void PadDevice::OnHat(int directions) {
    hat = directions;
    for (const Arrow& arrow : kArrows) collector.SetPadButton(slot, arrow.button, (hat | arrowButtons) & arrow.hatBit);
}

void PadDevice::OnAxis(int number, int value) {
    const auto axis = static_cast<PadAxis>(number);
    const bool pointsDown = axis == PadAxis::LeftY || axis == PadAxis::RightY;
    collector.SetPadAxis(slot, axis, static_cast<float>(pointsDown ? -value : value) / SDL_JOYSTICK_AXIS_MAX);
}

}  // namespace platform
