#pragma once

#include "sinew/curve/curve_fixtures.h"
#include "sinew/sinew.h"
#include "sinew/tube_model.h"

namespace sinew {

/// The tube, with an instance to play on and poses to sample into.
class PlaybackFixture : public testing::Test, public TubeModel {
protected:
    struct Track {
        const char* bone;
        Owned<sinew_curve2> position, orientation, scaleShear;
    };

    PlaybackFixture() { instance = InstantiateModel(model); }

    ~PlaybackFixture() override {
        FreeModelInstance(instance);
        while (ControlsBegin() != ControlsEnd()) FreeControl(ControlsBegin());
        EXPECT_THAT(log.messages, testing::IsEmpty());
    }

    /// From one value to the other in a second.
    static Owned<sinew_curve2> Ramp(Floats from, const Floats& to) {
        from.insert(from.end(), to.begin(), to.end());
        return MakeCurve(CurveFormat::DaK32fC32f, 1, {0, 1}, from);
    }

    static Owned<sinew_curve2> Constant(const Floats& value) {
        return MakeCurve(CurveFormat::DaConstant32f, 0, {0}, value);
    }

    /// Makes these the tracks of `animation`.
    void Animate(std::initializer_list<Track> tracks) {
        TrackGroupBuilder* builder = BeginTrackGroup("TUBE", 0, 0, 0, false);
        for (const Track& track : tracks) {
            BeginTransformTrack(*builder, track.bone, 0);
            if (track.position) SetTransformTrackPositionCurve(*builder, *track.position);
            if (track.orientation) SetTransformTrackOrientationCurve(*builder, *track.orientation);
            if (track.scaleShear) SetTransformTrackScaleShearCurve(*builder, *track.scaleShear);
        }
        group.reset(EndTrackGroup(builder));
        groupSlot = group.get();
    }

    template <class Setup>
    sinew_control& Play(Setup setUp) {
        sinew_controlled_animation_builder* builder = BeginControlledAnimation(0, animation);
        SetTrackGroupTarget(*builder, 0, *instance);
        setUp(*builder);
        return *EndControlledAnimation(builder);
    }

    sinew_control& Play() { return *StartAnimationOnInstance(0, animation, *instance); }

    /// Where a bone is in the world. Checks on the way that the direct path agrees with the general one.
    Floats Locate(int bone, float clock, float allowedError = 0) {
        SetModelClock(*instance, clock);
        SampleModelAnimations(*instance, 0, 3, *local, allowedError);
        BuildWorldPose(skeleton, 0, 3, *local, nullptr, *world);
        const Floats general(world->Composite(0), world->Composite(3));
        std::fill(world->World(0), world->World(3), NAN);
        std::fill(world->Composite(0), world->Composite(3), NAN);
        SampleModelAnimationsAccelerated(*instance, 3, nullptr, local.get(), *world, allowedError);
        EXPECT_THAT(Floats(world->Composite(0), world->Composite(3)), IsNear(general));
        return {world->World(bone) + 12, world->World(bone) + 15};
    }

    LeakCheck leaks;
    LogCapture log;
    Owned<sinew_track_group> group;
    Ptr<sinew_track_group> groupSlot = nullptr;
    sinew_animation animation = {"wave", 1, 0.25f, 1, {1, &groupSlot}};
    sinew_model_instance* instance;
    Owned<sinew_local_pose> local{NewLocalPose(3)};
    Owned<sinew_world_pose> world{NewWorldPose(3)};
};

}  // namespace sinew
