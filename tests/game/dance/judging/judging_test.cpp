#include <gmock/gmock.h>

#include "engine/data/cast/cast.h"
#include "game/dance/dance_fixture.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/hud/dance_bar.h"
#include "game/dance/judging/gesture_dancing_controller.h"
#include "game/dance/judging/gesture_event.h"
#include "game/menu/register_classes.h"
#include "game/services/rules/achievements.h"

namespace tavrolo {
namespace {

using enum InputType;
using Result = InputEvent::Result;

class JudgingOnEachDevice : public DanceTest, public testing::WithParamInterface<DeviceType> {};

TEST_P(JudgingOnEachDevice, PressesAreWorthWhatTheirTimingEarns) {
    // The gauges move by 5/4 of their settings, since the steps are 1.5625 s apart by the controller's measure.
    constexpr float kGap = 1.5625f * 7 / 6;
    const struct {
        float offset, score, performance, bonusPower;
        int combo;
    } kPresses[] = {
        {0, 20, 0.5125f, 0.05f, 2},        {-0.037f, 40, 0.525f, 0.1f, 4},   {0.043f, 50, 0.53125f, 0.125f, 5},
        {-0.097f, 60, 0.5375f, 0.15f, 6},  {-0.103f, 60, 0.525f, 0.075f, 0}, {0.103f, 60, 0.5125f, 0, -1},
        {0.097f, 70, 0.51875f, 0.025f, 0},
    };
    Prepare(GetParam());
    const InputType type = GetParam() == DeviceType::DanceMat ? MatUp : RightStickUp;
    for (size_t i = 0; i < std::size(kPresses); ++i) AddStep(1 + kGap * static_cast<float>(i), type);
    Begin();

    for (int i = 0; const auto& press : kPresses) {
        SCOPED_TRACE(press.offset);
        const float due = TheSong().GetEvent(i++)->time;
        TapAt(due + press.offset, type);
        RunTo(due + 0.3f);
        EXPECT_EQ(Player().GetScore(), press.score);
        EXPECT_NEAR(Player().GetPerformance(), press.performance, 1e-5);
        EXPECT_NEAR(Player().GetBonusPower(), press.bonusPower, 1e-5);
        EXPECT_EQ(Player().GetCombo(), press.combo);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, JudgingOnEachDevice,
                         testing::Values(DeviceType::Keyboard, DeviceType::Controller, DeviceType::DanceMat));

using Judging = DanceTest;

TEST_F(Judging, APressShorterThanAFrameCountsInTheFrameThatCrossesTheBeat) {
    Prepare();
    const ControllerEvent& step = AddStep(1, LeftStickLeft);
    Begin();
    RunTo(0.995f);
    Set(LeftStickLeft, true);
    Set(LeftStickLeft, false);
    Step();
    EXPECT_TRUE(step.IsPerfect(0));
    EXPECT_EQ(step.GetResult(1), Result::Open);
}

TEST_F(Judging, AHoldPaysByTheSecondAndIsNeverPerfect) {
    Prepare();
    AddStep(1, LeftStickUp, 2);
    AddStep(4, LeftStickUp, 2);
    Begin();
    RunTo(0.98f);
    Set(LeftStickUp, true);
    RunTo(3.5f);
    Set(LeftStickUp, false);
    EXPECT_NEAR(Player().GetScore(), 20 + 10, 0.3);

    TapAt(4, LeftStickUp);
    RunTo(7);
    EXPECT_NEAR(Player().GetScore(), 30 + 10, 0.5);
    EXPECT_EQ(Player().GetCombo(), 2);
}

TEST_F(Judging, AStickMustRestBeforeItsNextDirection) {
    Prepare();
    const ControllerEvent& rolled = AddStep(1, LeftStickRight);
    const ControllerEvent& otherStick = AddStep(1, RightStickRight);
    const ControllerEvent& rested = AddStep(2, LeftStickRight);
    Begin();
    Set(LeftStickLeft, true);
    RunTo(0.98f);
    Set(LeftStickRight, true);
    Set(RightStickRight, true);
    Set(LeftStickLeft, false);
    RunTo(1.5f);
    Set(LeftStickRight, false);
    TapAt(2, LeftStickRight);
    EXPECT_EQ(rolled.GetResult(0), Result::Miss);
    EXPECT_EQ(otherStick.GetResult(0), Result::Hit);
    EXPECT_EQ(rested.GetResult(0), Result::Hit);
}

TEST_F(Judging, TheBonusKeepsItsLevelUntilItHasDrained) {
    Prepare();
    settings.difficultyAdjustment = 0;
    for (int i = 1; i <= 14; ++i) AddStep(static_cast<float>(i), LeftStickUp);
    AddStep(19, LeftStickUp);
    Begin();
    for (int i = 1; i <= 14; ++i) {
        TapAt(static_cast<float>(i), LeftStickUp);
        if (i == 6) Driver().Tap(Key::Space);
    }
    RunTo(15);
    ASSERT_FALSE(Player().IsBonusActive()) << "0.24 is too little";

    Driver().Tap(Key::Space);
    TapAt(19, LeftStickUp);
    EXPECT_EQ(Player().GetScore(), 14 * 20 + 3 * 20);
    RunTo(22.3f);
    EXPECT_TRUE(Player().IsBonusActive());
    RunTo(22.7f);
    EXPECT_FALSE(Player().IsBonusActive());

    Player().OnSongEnd();
    EXPECT_TRUE(Achievements::Instance().IsUnlocked(0, Achievement::FlawlessDance));
    Player().Reset();
    EXPECT_EQ(Player().GetScore(), 0);
}

TEST_F(Judging, DegenerateSettingsKeepTheGaugesSound) {
    Prepare();
    for (const float time : {1.0f, 1.2f, 1.4f}) AddStep(time, LeftStickUp);
    settings.maxAverageEventDuration = settings.minAverageEventDuration;
    Player().Start();
    EXPECT_EQ(Player().GetDifficulty(), 0.5f);

    settings.maxAverageEventDuration = 2;
    settings.difficultyAdjustment = 3;
    Begin();
    RunTo(2);
    EXPECT_LT(Player().GetPerformance(), 0.5f) << "misses must not pay";
}

TEST_F(Judging, ASongWithoutStepsIsReportedAndIsNotFlawless) {
    Prepare();
    TheSong().Load("nothing.wav", true);
    EXPECT_THAT(TakeReports(), testing::HasSubstr("nothing_controller"));
    Player().Start();
    Player().OnSongEnd();
    EXPECT_FALSE(Achievements::Instance().IsUnlocked(0, Achievement::FlawlessDance));
}

TEST_F(Judging, AStoredTypeOutOfRangeIsReportedAndAsksForNothing) {
    Prepare();
    Cast cast;
    cast.Fill({.members = {{"Step", "ControllerEvent", {FieldNode::Numbers("Type", {13})}}}});
    EXPECT_THAT(TakeReports(), testing::HasSubstr("type 13"));
    EXPECT_EQ(cast.GetMembers<ControllerEvent>().at(0)->GetInputType(), None);
}

/// Is danced at the song's tempo, or not at all.
class ScriptedGesture : public Gesture {
public:
    float GetValue() const override { return danced ? 1 : 0; }
    float GetInterval() const override { return danced ? 0.5f : 0; }

    static inline bool danced = false;
};

TEST_F(Judging, AStepDrawnInTheEditorKeepsItsLabelInsideItsStripAndClearOfItsIcon) {
    Prepare(DeviceType::Controller, true);
    // A strip of the song editor is 25 pixels high; its lane and the next lie 33 pixels apart.
    constexpr float kStripHeight = 25;
    constexpr int kLeft = 100, kTop = 100, kIcon = static_cast<int>(InputEvent::kIconSize);
    for (const InputType type : {LeftStickLeft, RightStickDown}) {
        ControllerEvent step;
        step.SetInputType(type);
        const Image plain = Draw([&] { step.InputEvent::DebugDraw({kLeft, kTop, 300, kStripHeight}); });
        for (const float width : {20.0f, 50.0f, 80.0f, 300.0f}) {
            const Image drawn = Draw([&] { step.DebugDraw({kLeft, kTop, width, kStripHeight}); });
            int shown = 0, astray = 0, overIcon = 0;
            for (int y = 0; y < drawn.GetHeight(); ++y) {
                for (int x = 0; x < drawn.GetWidth(); ++x) {
                    const bool inIcon = x >= kLeft && x < kLeft + kIcon && y >= kTop && y < kTop + kIcon;
                    const bool inStrip = x >= kLeft && x < kLeft + width && y >= kTop && y < kTop + kStripHeight;
                    const bool label = drawn.GetPixel(x, y) != plain.GetPixel(x, y);
                    shown += label;
                    astray += label && !inStrip;
                    overIcon += label && inIcon;
                }
            }
            EXPECT_EQ(astray, 0) << "type " << static_cast<int>(type) << ", strip " << width;
            EXPECT_EQ(overIcon, 0) << "type " << static_cast<int>(type) << ", strip " << width;
            // A wide strip names its stick.
            if (width > 100) {
                EXPECT_GT(shown, 50) << "type " << static_cast<int>(type);
            }
        }
    }
}

TEST_F(Judging, AMoveIsPaidAsItIsDancedAndAgainAtItsEnd) {
    Prepare(DeviceType::Gesture);
    RegisterMenuItem<GestureDanceBar>("AdvancedGestureDanceBar");
    GestureFactory::Instance().Register<ScriptedGesture>("ClapGesture");
    GestureManager& gestures = GestureManager::Instance();
    gestures.Init();
    gestures.SetPlayerEnabled(0, true);
    controllers.front() = std::make_unique<GestureDancingController>(0, 0, settings);
    for (const float time : {1.0f, 7.0f}) {
        auto move = std::make_unique<GestureEvent>();
        move->time = time;
        move->duration = 5;
        move->SetGestureName("ClapGesture");
        TheSong().AppendEvent(std::move(move));
    }
    TakeReports();  // The move's icon is not at issue.
    Application().onUpdate = [&, frame = Application().onUpdate](float dt) {
        gestures.Update(dt);
        frame(dt);
    };
    Begin();

    ScriptedGesture::danced = true;
    RunTo(6.5f);
    EXPECT_NEAR(Player().GetScore(), 2 * 5 * 12, 1);
    EXPECT_NEAR(Player().GetPerformance(), 0.75f, 0.005);
    EXPECT_EQ(Player().GetCombo(), 2);

    ScriptedGesture::danced = false;
    RunTo(8.4f);
    EXPECT_NEAR(Player().GetPerformance(), 0.75f, 0.005) << "there is time to pick a move up";
    RunTo(12.5f);
    EXPECT_LT(Player().GetPerformance(), 0.66f);
    EXPECT_EQ(Player().GetCombo(), 0);
}

}  // namespace
}  // namespace tavrolo
