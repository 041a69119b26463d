#pragma once

#include <array>

#include "game/dance/judging/controller_event.h"
#include "game/services/rules/game_logic.h"
#include "game/services/song/song.h"
#include "platform/input/input_collector.h"
#include "support/application_driver.h"

namespace tavrolo {

/// Holds down, on the keyboard, its left half, or the mat or gamepad in that slot, exactly what the song asks for in
/// the coming frame.
inline void PressDueSteps(int pad = 0) {
    constexpr float kFrame = ApplicationDriver::kFrameTime;
    constexpr Key kKeys[][kDirectionCount] = {{Key::A, Key::W, Key::D, Key::S},
                                              {Key::Left, Key::Up, Key::Right, Key::Down}};
    constexpr PadButton kArrows[] = {PadButton::Left, PadButton::Up, PadButton::Right, PadButton::Down};

    const Song& song = Song::Instance();
    const float now = song.GetInputClock() + 1.5f * kFrame;
    std::array<bool, kInputTypeCount> due{};
    for (const SongEvent* event : song.GetEvents()) {
        const auto& step = dynamic_cast<const ControllerEvent&>(*event);
        const float length = (step.IsHold() ? step.duration : 0) + 2 * kFrame;
        if (now >= step.time && now < step.time + length) due[static_cast<int>(step.GetInputType())] = true;
    }

    const DeviceType device = GameLogic::Instance().GetDeviceType(0);
    if (device == DeviceType::Controller) {
        const auto push = [&](PadAxis axis, InputType plus, InputType minus) {
            platform::Input().SetPadAxis(pad, axis, due[static_cast<int>(plus)] - due[static_cast<int>(minus)]);
        };
        push(PadAxis::LeftX, InputType::LeftStickRight, InputType::LeftStickLeft);
        push(PadAxis::LeftY, InputType::LeftStickUp, InputType::LeftStickDown);
        push(PadAxis::RightX, InputType::RightStickRight, InputType::RightStickLeft);
        push(PadAxis::RightY, InputType::RightStickUp, InputType::RightStickDown);
        return;
    }

    const bool onMat = device == DeviceType::DanceMat;
    for (int number = 1; number < kInputTypeCount; ++number) {
        const auto type = static_cast<InputType>(number);
        if ((onMat || device == DeviceType::SharedKeyboard) != (SourceOf(type) == InputSource::Mat)) continue;
        if (onMat) {
            platform::Input().SetPadButton(pad, kArrows[DirectionOf(type)], due[number]);
        } else {
            platform::Input().SetKey(kKeys[SourceOf(type) == InputSource::RightStick][DirectionOf(type)], due[number]);
        }
    }
}

}  // namespace tavrolo
