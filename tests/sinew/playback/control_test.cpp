#include <thread>

#include "sinew/playback/playback_fixture.h"

namespace sinew {
namespace {

using Control = PlaybackFixture;

TEST_F(Control, ClocksLoopAndRunBackwards) {
    const struct {
        int loops;
        float speed, elapsed, local;
        int index;
        float remaining;
        bool before, after;
    } cases[] = {
        {1, 1, 3, 3, 0, -1, false, false},
        {0, 1, 7, 1, 3, kUnbounded, true, true},
        {0, -1, 0.5f, 1.5f, -1, kUnbounded, true, true},
        {3, 1, 2, 0, 1, 4, true, true},
        {3, 2, 10, 16, 2, -7, true, false},
        {3, -2, 0.25f, -0.5f, 0, -0.25f, false, true},
    };
    for (const auto& c : cases) {
        sinew_control& control = *NewControl(10, 2);
        SetControlLoopCount(control, c.loops);
        SetControlSpeed(control, c.speed);
        SetControlClock(control, 10 + c.elapsed);
        bool before, after;
        UpdateControlWrapFlags(control, before, after);
        EXPECT_EQ(std::tuple(GetControlRawLocalClock(control), GetControlLoopIndex(control),
                             GetControlRemainingDuration(control), before, after),
                  std::tuple(c.local, c.index, c.remaining, c.before, c.after));
        EXPECT_EQ(GetControlClampedLocalClock(control), std::clamp(c.local, 0.0f, 2.0f));
        EXPECT_EQ(GetControlDuration(control), c.loops ? 2 * c.loops / std::abs(c.speed) : kUnbounded);
    }
}

TEST_F(Control, EasesInOutAndAcrossAGap) {
    sinew_control& control = *NewControl(10, 1);
    const auto easesAt = [&](const Floats& clocks) {
        return Tabulate(static_cast<int>(clocks.size()), [&](int i) {
            SetControlClock(control, clocks[i]);
            return Floats{GetControlEffectiveWeight(control)};
        });
    };
    EXPECT_EQ(StartControlEaseIn(control, 2, false), 12);
    EXPECT_THAT(easesAt({9, 10.5f, 13, 11}), IsNear({0, 0.15625f, 1, 0.5f}));
    StartControlEaseOut(control, 2);
    EXPECT_THAT(easesAt({11, 12, 14}), IsNear({0.5f, 0.25f, 0}, 0.002f));
    DefineControlEaseIn(control, 15, 17, 0.4f, 0.4f, 1, 1);
    EnableControlEaseIn(control, true);
    EXPECT_THAT(easesAt({13, 14, 16, 18}), IsNear({0, 0.2f, 0.7f, 1}));
}

TEST_F(Control, EaseValuesOutOfRangeAreClampedAndSpareTheOthers) {
    sinew_control& control = *NewControl(0, 1);
    DefineControlEaseIn(control, 0, 1, 1.5f, 0, -0.2f, 0.4f);
    EnableControlEaseIn(control, true);
    for (const auto& [clock, expected] : {std::pair(0.0f, 1.0f), {0.5f, 0.175f}, {1.0f, 0.4f}}) {
        SetControlClock(control, clock);
        EXPECT_NEAR(EvaluateControlEase(control), expected, 1e-5f) << clock;
    }
}

TEST_F(Control, ASyncedControlArrivesOnTime) {
    sinew_control& control = *NewControl(0, 2);
    SetControlLoopCount(control, 0);
    SetControlSpeed(control, 0.5f);
    SyncControlLocalClock(control, 10, 17, 0.25f, 5);
    EXPECT_EQ(GetControlLoopIndex(control), 3);
    SetControlClock(control, 17);
    EXPECT_EQ(GetControlRawLocalClock(control), 0.25f);
    EXPECT_EQ(GetControlLoopIndex(control), 5);
}

TEST_F(Control, StepsOfATurningRootAddUpToItsTrack) {
    Animate({{"root", Ramp({0, 0, 0}, {3, 0, 1}), Ramp(Turn(0, 1, 0, 0), Turn(0, 1, 0, kPi / 2))}});
    Play([](auto& builder) { SetTrackGroupAccumulation(builder, 0, AccumulationMode::VariableDelta); });
    Floats matrix(kIdentity4x4, kIdentity4x4 + 16);
    for (int step = 1; step <= 4; ++step) {
        SetModelClock(*instance, 0.25f * step);
        AdvanceModelMatrix(*instance, 0.25f, matrix.data(), matrix.data(), false);
    }
    EXPECT_THAT(matrix, IsNear({0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 3, 0, 1, 1}, 1e-4f));
}

TEST_F(Control, MotionThatTheModelMayNotTakeGoesBackToTheRoot) {
    const float translation[3] = {1, 2, 3}, rotation[3] = {0, 0.5f, kPi / 2};
    float moved[3], turned[3], unmoved[3], unturned[3];
    EXPECT_TRUE(SplitRootMotionByAxes(translation, rotation, XTranslation | ZTranslation | YRotation, moved, turned,
                                      unmoved, unturned));
    EXPECT_THAT(moved, testing::ElementsAre(1, 0, 3));
    EXPECT_THAT(turned, testing::ElementsAre(0, 0.5f, 0));
    BuildRestLocalPose(skeleton, 0, 3, *local);
    ApplyRootMotionToLocalPose(*local, unmoved, unturned);
    BuildWorldPose(skeleton, 0, 3, *local, nullptr, *world);
    EXPECT_THAT(Floats(world->World(2) + 12, world->World(2) + 15), IsNear({-2, 2, 0}));
}

TEST_F(Control, SumsRootMotion) {
    Animate({{"root", Ramp({0, 0, 0}, {1, 0, 0})}});
    group->LoopTranslation[0] = 4;
    const struct {
        AccumulationMode mode;
        int loops;
        float speed, expected;
    } cases[] = {
        {AccumulationMode::VariableDelta, 0, 1, 2.5f},
        {AccumulationMode::VariableDelta, 1, 1, 1},
        {AccumulationMode::VariableDelta, 0, -1, -2.5f},
        {AccumulationMode::Constant, 0, 1, 10},
        {AccumulationMode::None, 1, 1, 0},
    };
    for (const auto& c : cases) {
        sinew_control& control = Play([&](auto& builder) { SetTrackGroupAccumulation(builder, 0, c.mode); });
        SetControlLoopCount(control, c.loops);
        SetControlSpeed(control, c.speed);
        SetControlWeight(control, 3);
        // Motion that goes to the model leaves the root where it is.
        EXPECT_EQ(Locate(0, 2.5f)[0], c.mode == AccumulationMode::None ? 1 : 0);

        // The model faces so that its own x is the world's y.
        float matrix[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 7, 1};
        AdvanceModelMatrix(*instance, 2.5f, matrix, matrix, false);
        EXPECT_THAT(Floats(matrix + 12, matrix + 15), IsNear({0, c.expected, 7}));
        FreeControl(&control);
    }
}

TEST_F(Control, GoesWithItsLastBindingOrOnceFinished) {
    Animate({{"root"}});
    sinew_control& twice = Play();
    Play([&](auto& builder) { SetControlledAnimationControl(builder, &twice); });
    SetControlFinishClock(twice, 2);
    ShiftModelInstanceControlClocks(*instance, 1);
    EXPECT_EQ(GetControlFinishClock(twice), 3);
    SetModelClock(*instance, 3);
    FreeFinishedModelControls(*instance);
    EXPECT_EQ(ControlsBegin(), ControlsEnd());

    FreeControlWhenUnused(Play());
    FreeModelInstance(std::exchange(instance, InstantiateModel(model)));
    EXPECT_EQ(ControlsBegin(), ControlsEnd());

    animation.Duration = -1;
    EXPECT_FALSE(StartAnimationOnInstance(0, animation, *instance));
    log.Expect("Control->LocalDuration");
    EXPECT_EQ(ControlsBegin(), ControlsEnd());
}

TEST_F(Control, OneThreadSetsUpWhileAnotherPlays) {
    Animate({{"root", Ramp({0, 0, 0}, {1, 0, 0})}});
    std::thread loader([&] {
        for (int i = 0; i < 300; ++i) {
            sinew_model_instance* other = InstantiateModel(model);
            FreeControlWhenUnused(*StartAnimationOnInstance(0, animation, *other));
            FreeModelInstance(other);
        }
    });
    for (int i = 0; i < 300; ++i) {
        sinew_control& control = Play();
        EXPECT_THAT(Locate(0, 0.5f), IsNear({0.5f, 0, 0}));
        FreeControl(&control);
    }
    loader.join();
}

}  // namespace
}  // namespace sinew
