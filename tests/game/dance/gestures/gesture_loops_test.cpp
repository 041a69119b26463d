#include "engine/frame/sinew_startup.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/stage/models/sinew_resource_manager.h"
#include "support/engine_test.h"

namespace tavrolo {
namespace {

using GestureLoops = EngineTest;

// The loops and their lengths in beats are authored apart. Where they disagree, the dummy dances off the beat.
TEST_F(GestureLoops, LastAsManyBeatsAsTheSettingsSay) {
    constexpr float kAuthoredSecondsPerBeat = 0.6f;
    InitializeSinew();
    StartEngine({.bakedData = true});
    RegisterGestureClasses();
    GestureManager& gestures = GestureManager::Instance();
    gestures.Init();
    gestures.LoadSettings();

    for (int slot = 0; slot < kGestureSlotCount; ++slot) {
        const String path = String::CreateFormatted("[CP]/Characters/anims/gestures/gesture%02d.snw", slot + 1);
        const AnimationData loop = SinewResourceManager::Instance().LoadAnimation(path);
        ASSERT_TRUE(loop) << slot;
        EXPECT_NEAR(loop.GetDuration() / kAuthoredSecondsPerBeat, gestures.GetSettingValue(slot), 0.001f) << slot;
    }
}

}  // namespace
}  // namespace tavrolo
