#include <random>

#include "sinew/curve/curve_fixtures.h"
#include "sinew/sinew.h"
#include "sinew/skeleton/bone_matrices.h"

namespace sinew {
namespace {

constexpr int kBones = 15;
constexpr const char* kNames[kBones] = {"b0", "b1", "b2",  "b3",  "b4",  "b5",  "b6", "b7",
                                        "b8", "b9", "b10", "b11", "b12", "b13", "b14"};
constexpr float kLoop = 2;

/// A chain of bones that forks twice, each turning by its own curve, in the compressed formats and in floats, with a
/// few still bones among them and a root that also moves: the orientations that are sampled four at a time, those
/// that go alone, and a four that is only partly filled. The curves of one format share a degree, which the parameter
/// turns on by one, so that across the three every format is played at every degree.
class DirectPose : public testing::TestWithParam<int> {
protected:
    DirectPose() {
        for (int i = 0; i < kBones; ++i) {
            bones[i] = {kNames[i], i == 0 ? kNoParentBone : i == 9 ? 3 : i == 12 ? 5 : i - 1, kIdentityTransform};
            bones[i].Transform.Flags = HasPosition;
            bones[i].Transform.Position[1] = 0.2f + 0.01f * i;
            MatrixCopy4x4(bones[i].InverseWorldTransform, kIdentity4x4);
            bones[i].InverseWorldTransform[13] = -0.3f * i;
        }
        group.reset(MakeGroup(0, GetParam()));
        groupSlot = group.get();
        instance = InstantiateModel(model);
        control = StartAnimationOnInstance(0, animation, *instance);
        SetControlLoopCount(*control, 0);
    }

    ~DirectPose() override {
        FreeModelInstance(instance);
        FreeControl(control);
        EXPECT_THAT(log.messages, testing::IsEmpty());
    }

    /// Each bone's curve differs with `variant`, so that a track group made again is not the same motion.
    static sinew_track_group* MakeGroup(int variant, int degreeShift) {
        constexpr CurveFormat kFormats[] = {CurveFormat::D4nK16uC15u, CurveFormat::D4nK8uC7u, CurveFormat::DaK32fC32f};
        TrackGroupBuilder* builder = BeginTrackGroup("chain", 0, 0, 0, false);
        for (int i = 0; i < kBones; ++i) {
            BeginTransformTrack(*builder, kNames[i], 0);
            const Floats up = {0, 0.2f + 0.01f * i, 0};
            if (i == 0) {
                SetTransformTrackPositionCurve(
                    *builder, *MakeCurve(CurveFormat::DaK32fC32f, 1, {0, kLoop}, {0, 0, 0, 0.5f, 0.2f, 0}));
            } else {
                SetTransformTrackPositionCurve(*builder, *MakeCurve(CurveFormat::DaConstant32f, 0, {0}, up));
            }
            if (i % 7 == 5) {
                SetTransformTrackOrientationCurve(
                    *builder, *MakeCurve(CurveFormat::D4Constant32f, 0, {0}, Turn(1, 0, 0, 0.1 * i)));
                continue;
            }
            // Uneven knots, from the start of the loop to its end, and turns that reach every component. The curves of
            // one format share their knots, so that their spans end together; the others' fall anywhere.
            const bool shared = i % 3 == 1;
            const int knotCount = shared ? 15 : 14 + i % 5;
            const Floats knots = Tabulate(knotCount, [&](int k) {
                const float even = kLoop * k / (knotCount - 1);
                return Floats{k == 0 || k == knotCount - 1 ? even : even + 0.03f * std::sin(float(shared ? k : k + i))};
            });
            const Floats turns = Tabulate(knotCount, [&](int k) {
                return Turn(std::sin(k + i), std::cos(2 * k + variant), 0.5 + std::sin(i * k), 2.5 * std::sin(0.7 * k));
            });
            SetTransformTrackOrientationCurve(*builder,
                                              *MakeCurve(kFormats[i % 3], 1 + (i + degreeShift) % 3, knots, turns));
        }
        return EndTrackGroup(builder);
    }

    /// The pose by each bone's own sampler, one curve at a time, with nothing sampled beforehand.
    void PoseAlone(Floats& world, Floats& composite) const {
        const AnimationBinding& binding = *GetAnimationState(*FirstControlBinding(*control))->Binding;
        TrackSampleContext context = {.Time = GetControlClampedLocalClock(*control), .LoopLength = kLoop};
        GetControlWrapFlags(*control, context.WrapBefore, context.WrapAfter);
        for (int i = 0; i < kBones; ++i) {
            const TrackBinding& track = binding.TrackBindings[i];
            const float* parent = i == 0 ? kIdentity4x4 : &world[16 * bones[i].ParentIndex];
            // A track that never moves is put in its constant's place, as the direct path does.
            const TrackSampler sampler = track.LODError <= 0 ? SampleTrackToWorldFromLOD : track.Sampler;
            sampler(context, track, bones[i].Transform, parent, &world[16 * i]);
            BuildCompositeMatrix(bones[i].InverseWorldTransform, &world[16 * i], &composite[16 * i]);
        }
    }

    /// The pose at each time, directly, is that of the bones alone, to the bit.
    void ExpectTheSame(const std::vector<float>& times) {
        Floats world(16 * kBones), composite(16 * kBones);
        for (const float t : times) {
            SetModelClock(*instance, t);
            SampleModelAnimationsAccelerated(*instance, kBones, nullptr, local.get(), *pose);
            PoseAlone(world, composite);
            ASSERT_EQ(Floats(pose->World(0), pose->World(kBones)), world) << t;
            ASSERT_EQ(Floats(pose->Composite(0), pose->Composite(kBones)), composite) << t;
        }
    }

    LeakCheck leaks;
    LogCapture log;
    sinew_bone bones[kBones];
    sinew_skeleton skeleton = {"chain", {kBones, bones}};
    sinew_model model = {"chain", &skeleton, kIdentityTransform};
    Owned<sinew_track_group> group;
    Ptr<sinew_track_group> groupSlot = nullptr;
    sinew_animation animation = {"swing", kLoop, 1.0f / 30, 1, {1, &groupSlot}};
    sinew_model_instance* instance;
    sinew_control* control;
    Owned<sinew_local_pose> local{NewLocalPose(kBones)};
    Owned<sinew_world_pose> pose{NewWorldPose(kBones)};
};

/// From one time towards the other, either way, not reaching it.
std::vector<float> Steps(float from, float to, float step) {
    std::vector<float> times;
    const auto count = static_cast<int>(std::lround((to - from) / step));
    for (int i = 0; i < count; ++i) times.push_back(from + static_cast<float>(i) * step);
    return times;
}

TEST_P(DirectPose, KeepsToEachBoneSampledAloneForwardsBackwardsAndAfterASeek) {
    // Over two and a half loops at 60 Hz, and back; then anywhere, and on from there.
    ExpectTheSame(Steps(0, 5, 1.0f / 60));
    ExpectTheSame(Steps(5, 0, -1.0f / 60));
    std::minstd_rand random(11);
    std::vector<float> anywhere;
    for (int i = 0; i < 300; ++i) anywhere.push_back(static_cast<float>(random() % 60'000) / 10'000);
    ExpectTheSame(anywhere);
    ExpectTheSame(Steps(3.3f, 4.1f, 1.0f / 60));
    // Slower than the knots, so that the spans are kept for several frames, then faster than them.
    ExpectTheSame(Steps(1, 1.5f, 1.0f / 480));
    ExpectTheSame(Steps(0, 6, 0.37f));
    // Three loops and no more: the first has none before it and the last none after, so the ends are padded
    // differently in each.
    SetControlLoopCount(*control, 3);
    ExpectTheSame(Steps(0, 6.5f, 1.0f / 60));
    ExpectTheSame(Steps(6.5f, 0, -1.0f / 60));
    // The same moment of the clip in another loop, with its ends padded another way.
    ExpectTheSame({0.01f, 2.01f, 4.01f, 2.02f, 0.02f, 1.99f, 3.99f, 5.99f, 3.98f});
}

TEST_P(DirectPose, FollowsATrackGroupThatIsLoadedAgainElsewhere) {
    ExpectTheSame(Steps(0, 1, 1.0f / 60));
    const Owned<sinew_track_group> again(MakeGroup(1, GetParam()));
    Ptr<sinew_track_group> againSlot = again.get();
    sinew_animation reloaded = animation;
    reloaded.TrackGroups = {1, &againSlot};
    RebindAllAnimationPointers(&animation, &reloaded);
    ExpectTheSame(Steps(1, 2, 1.0f / 60));
    RebindAllAnimationPointers(&reloaded, &animation);
    ExpectTheSame(Steps(2, 3, 1.0f / 60));
}

INSTANTIATE_TEST_SUITE_P(EveryDegree, DirectPose, testing::Values(0, 1, 2));

}  // namespace
}  // namespace sinew
