#pragma once

#include <gtest/gtest.h>

#include "game/dance/judging/controller_event.h"
#include "game/dance/judging/game_pad_dancing_controller.h"
#include "game/services/song/song.h"
#include "support/engine_test.h"

namespace tavrolo {

/// One player dancing steps of the test's choice to a real song, with the baked HUD but no stage.
class DanceTest : public EngineTest {
protected:
    static constexpr float kBeat = 0.5f;

    void Prepare(DeviceType device = DeviceType::Keyboard, bool graphics = false);
    ~DanceTest() override;

    ControllerEvent& AddStep(float time, InputType type, float duration = 0);
    /// Starts the controllers and the music.
    void Begin();
    /// Steps frames, the last of which ends at this time of the song.
    void RunTo(float time);
    /// Presses or releases on the player's device.
    void Set(InputType type, bool down);
    /// The press is seen in the frame that ends at `time`.
    void TapAt(float time, InputType type);

    static Song& TheSong() { return Song::Instance(); }
    DancingController& Player() { return *controllers.front(); }

    DancingSettings settings;
    std::vector<std::unique_ptr<DancingController>> controllers;
    bool prepared = false;
};

}  // namespace tavrolo
