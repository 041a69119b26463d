#include "sinew/skeleton/inverse_kinematics.h"

#include <cmath>

#include <gmock/gmock.h>

#include "sinew/log_capture.h"
#include "sinew/sinew.h"

namespace sinew {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kBones = 4;

/// A pelvis with a leg of three bones hanging from it, slightly bent and turned, placed by an offset.
struct IKTest : testing::Test {
    IKTest() {
        const float positions[kBones][3] = {{0, 2, 0}, {0.2f, -0.1f, 0}, {0, -0.9f, 0.1f}, {0.1f, -1.2f, -0.1f}};
        const float turn[4] = {0.1f, 0.2f, -0.1f, 0.97f};
        for (int i = 0; i < kBones; ++i) {
            bones[i] = {"b", i - 1, kIdentityTransform};
            float orientation[4];
            VectorCopy4(orientation, i == 1 ? turn : kIdentityQuaternion);
            NormalizeOrZero4(orientation);
            SetTransform(bones[i].Transform, positions[i], orientation, kIdentity3x3);
        }
        BuildRestLocalPose(skeleton, 0, kBones, *local);
        BuildWorldPose(skeleton, 0, kBones, *local, kOffset, *world);
    }

    ~IKTest() override { EXPECT_THAT(log.messages, IsEmpty()); }

    const float* At(int bone) const { return world->World(bone) + 12; }
    float Length(int bone) const { return std::sqrt(DistanceSquared3(At(bone), At(bone - 1))); }
    std::vector<float> Lengths() const { return {Length(2), Length(3)}; }

    /// The world pose must be what building it afresh from the local pose gives.
    void ExpectWorldInStep() const {
        Owned<sinew_world_pose> fresh(NewWorldPose(kBones));
        BuildWorldPose(skeleton, 0, kBones, *local, kOffset, *fresh);
        for (int i = 0; i < 16 * kBones; ++i) {
            EXPECT_NEAR(world->WorldTransformBuffer[i], fresh->WorldTransformBuffer[i], 1e-5f) << i;
            EXPECT_NEAR(world->CompositeTransformBuffer[i], fresh->CompositeTransformBuffer[i], 1e-5f) << i;
        }
    }

    std::vector<float> Orientations() const {
        std::vector<float> all;
        for (const auto& entry : local->Transforms) {
            all.insert(all.end(), entry.Transform.Orientation, entry.Transform.Orientation + 4);
        }
        return all;
    }

    static constexpr float kOffset[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, -1, 1};
    static constexpr float kSide[3] = {1, 0, 0};

    LeakCheck leaks;
    LogCapture log;
    sinew_bone bones[kBones];
    sinew_skeleton skeleton = {"leg", {kBones, bones}};
    Owned<sinew_local_pose> local{NewLocalPose(kBones)};
    Owned<sinew_world_pose> world{NewWorldPose(kBones)};
};

auto Near(const float* expected, float tolerance = 1e-4f) {
    return testing::Pointwise(testing::FloatNear(tolerance), std::vector(expected, expected + 3));
}

TEST_F(IKTest, TheTwoBoneSolverPutsTheFootOnAReachableTargetAndKeepsTheBones) {
    const std::vector<float> before = Lengths();
    const float targets[][3] = {{3.5f, 0.8f, -0.6f}, {2.4f, 1.2f, 0.2f}, {3.1f, 0.2f, -1.2f}};
    for (const auto& target : targets) {
        ASSERT_TRUE(IKUpdate2Bone(3, target, kSide, skeleton, kOffset, *local, *world, 0, 1));
        EXPECT_THAT(std::vector(At(3), At(3) + 3), Near(target));
        EXPECT_THAT(Lengths(), testing::Pointwise(testing::FloatNear(1e-4f), before));
        ExpectWorldInStep();
    }
}

TEST_F(IKTest, AHyperextensionLimitKeepsAStretchedLegBent) {
    // Straight down from the hip as far as the leg reaches.
    const float reach = Length(2) + Length(3);
    const float target[3] = {At(1)[0], At(1)[1] - reach, At(1)[2]};
    float bendOf[2];
    for (int limited = 0; limited < 2; ++limited) {
        BuildRestLocalPose(skeleton, 0, kBones, *local);
        BuildWorldPose(skeleton, 0, kBones, *local, kOffset, *world);
        EXPECT_TRUE(IKUpdate2Bone(3, target, kSide, skeleton, kOffset, *local, *world, limited ? 0.1f : 0, 0.5f));
        // The knee's distance from the hip-target line.
        float line[3], knee[3], across[3];
        VectorSubtract3(line, target, At(1));
        VectorSubtract3(knee, At(2), At(1));
        VectorCrossProduct3(across, line, knee);
        bendOf[limited] = VectorLength3(across) / VectorLength3(line);
    }
    EXPECT_NEAR(bendOf[0], 0, 1e-3f);
    // The knee is aimed at a point whose squared height over the line is half the limit of a tenth of the thigh's
    // square, at the thigh's length from the hip.
    const double thigh = Length(2), shin = Length(3);
    const double along = (0.5 + (thigh * thigh - shin * shin) / (reach * reach) * 0.5) * reach;
    const double height = std::sqrt(0.05 * thigh * thigh);
    EXPECT_NEAR(bendOf[1], thigh * height / std::hypot(along, height), 1e-4);
}

TEST_F(IKTest, ATargetOutOfReachStretchesTheLegTowardItWhateverTheLimit) {
    // Just past the leg's reach, where the knee's squared height over the line is slightly negative.
    const float reach = 1.05f * (Length(2) + Length(3));
    const float target[3] = {At(1)[0] + 0.6f * reach, At(1)[1] - 0.8f * reach, At(1)[2]};
    for (const float start : {0.0f, -1.0f}) {
        BuildRestLocalPose(skeleton, 0, kBones, *local);
        BuildWorldPose(skeleton, 0, kBones, *local, kOffset, *world);
        EXPECT_TRUE(IKUpdate2Bone(3, target, kSide, skeleton, kOffset, *local, *world, start, 1));
        for (float value : Orientations()) EXPECT_TRUE(std::isfinite(value)) << start;
        float line[3], foot[3], across[3];
        VectorSubtract3(line, target, At(1));
        VectorSubtract3(foot, At(3), At(1));
        VectorCrossProduct3(across, line, foot);
        EXPECT_NEAR(VectorLength3(across) / VectorLength3(line), 0, 1e-3f) << start;
    }
}

TEST_F(IKTest, ATargetThatGivesNoBendingDirectionChangesNothing) {
    const std::vector<float> before = Orientations();
    const float atHip[3] = {At(1)[0], At(1)[1], At(1)[2]};
    const float alongNormal[3] = {At(1)[0] + 1, At(1)[1], At(1)[2]};
    EXPECT_FALSE(IKUpdate2Bone(3, atHip, kSide, skeleton, kOffset, *local, *world, 0, 1));
    EXPECT_FALSE(IKUpdate2Bone(3, alongNormal, kSide, skeleton, kOffset, *local, *world, 0, 1));
    EXPECT_EQ(Orientations(), before);
    for (float value : Orientations()) EXPECT_TRUE(std::isfinite(value));
}

TEST_F(IKTest, BonesOutsideTheSkeletonAreReported) {
    const float target[3] = {3, 1, 0};
    EXPECT_FALSE(IKUpdate2Bone(1, target, kSide, skeleton, kOffset, *local, *world, 0, 1));
    EXPECT_FALSE(IKUpdate2Bone(kBones, target, kSide, skeleton, kOffset, *local, *world, 0, 1));
    IKUpdate(2, -1, target, 4, skeleton, kOffset, *local, *world);
    EXPECT_THAT(log.messages, ElementsAre("L1BoneIndex -1 is out of range [0, 4)", HasSubstr("EEBoneIndex 4"),
                                          HasSubstr("EEBoneIndex -1")));
    log.messages.clear();
}

TEST_F(IKTest, OneTurnOfOneJointAimsItsUnequalChainAtTheTarget) {
    // The knee to the foot is longer than the knee to the target: the joint must still aim exactly.
    const float target[3] = {At(2)[0] + 0.3f, At(2)[1] + 0.2f, At(2)[2] + 0.1f};
    IKUpdate(1, 3, target, 1, skeleton, kOffset, *local, *world);
    float toFoot[3], toTarget[3], across[3];
    VectorSubtract3(toFoot, At(3), At(2));
    VectorSubtract3(toTarget, target, At(2));
    VectorCrossProduct3(across, toFoot, toTarget);
    EXPECT_NEAR(VectorLength3(across), 0, 1e-5f);
    EXPECT_GT(VectorInnerProduct3(toFoot, toTarget), 0);
    ExpectWorldInStep();
}

TEST_F(IKTest, TheChainSolverReachesAReachableTargetAndKeepsTheBones) {
    const std::vector<float> before = {Length(1), Length(2), Length(3)};
    const float target[3] = {3.9f, 0.9f, -0.3f};
    IKUpdate(3, 3, target, 30, skeleton, kOffset, *local, *world);
    EXPECT_THAT(std::vector(At(3), At(3) + 3), Near(target, 1e-3f));
    EXPECT_THAT((std::vector{Length(1), Length(2), Length(3)}), testing::Pointwise(testing::FloatNear(1e-4f), before));
    ExpectWorldInStep();
}

TEST_F(IKTest, TheChainSolverLeavesThePoseWithNothingToDo) {
    const std::vector<float> before = Orientations();
    const float far[3] = {10, 10, 10};
    IKUpdate(3, 3, far, 0, skeleton, kOffset, *local, *world);
    EXPECT_EQ(Orientations(), before);
    const float there[3] = {At(3)[0], At(3)[1], At(3)[2]};
    IKUpdate(3, 3, there, 2, skeleton, kOffset, *local, *world);
    EXPECT_THAT(Orientations(), testing::Pointwise(testing::FloatNear(1e-6f), before));
}

// A target that all but lies on the joint gives no direction to turn towards, however short but not zero its offset.
TEST_F(IKTest, ATargetAlmostOnTheJointChangesNothing) {
    const std::vector<float> before = Orientations();
    const float target[3] = {At(2)[0] + 2e-6f, At(2)[1], At(2)[2]};
    IKUpdate(1, 3, target, 1, skeleton, kOffset, *local, *world);
    EXPECT_EQ(Orientations(), before);
}

}  // namespace
}  // namespace sinew
