#include "sinew/graph/dag/blend_dag.h"

#include <cmath>

#include <gmock/gmock.h>

#include "sinew/graph/pose_cache.h"
#include "sinew/log_capture.h"
#include "sinew/sinew.h"

namespace sinew {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kBones = 3;

/// A three-bone chain at rest, and two poses of it that differ in every bone.
struct BlendDagTest : testing::Test {
    BlendDagTest() {
        for (int i = 0; i < kBones; ++i) {
            bones[i] = {"b", i - 1, kIdentityTransform};
            MatrixCopy4x4(bones[i].InverseWorldTransform, kIdentity4x4);
            const float rest[3] = {0, 1, 0};
            SetTransform(bones[i].Transform, rest, kIdentityQuaternion, kIdentity3x3);
        }
        bones[0].Name = "root";
        Pose(*a, 1, 0.2f);
        Pose(*b, -3, 0.6f);
    }

    ~BlendDagTest() override {
        FreePoseCache(cache);
        EXPECT_THAT(log.messages, IsEmpty());
    }

    /// Each bone moved along x and turned about z, more for later bones.
    static void Pose(sinew_local_pose& pose, float shift, float angle) {
        for (int i = 0; i < kBones; ++i) {
            const float half = angle * float(i + 1) * 0.5f;
            const float position[3] = {shift * float(i + 1), 1, float(i)};
            const float orientation[4] = {0, 0, std::sin(half), std::cos(half)};
            SetTransform(*GetLocalPoseTransform(pose, i), position, orientation, kIdentity3x3);
        }
    }

    /// A blend of a toward b by t, worked out in double precision.
    static void ExpectBlend(const sinew_local_pose& result, int resultBone, const sinew_local_pose& a,
                            const sinew_local_pose& b, int bone, double t) {
        const sinew_transform& x = a.Transforms[bone].Transform;
        const sinew_transform& y = b.Transforms[bone].Transform;
        const sinew_transform& r = result.Transforms[resultBone].Transform;
        double q[4], length = 0;
        for (int k = 0; k < 4; ++k) {
            q[k] = (1 - t) * x.Orientation[k] + t * y.Orientation[k];
            length += q[k] * q[k];
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(r.Position[k], (1 - t) * x.Position[k] + t * y.Position[k], 1e-5) << bone << " " << k;
        }
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(r.Orientation[k], q[k] / std::sqrt(length), 1e-5) << bone << " " << k;
    }

    sinew_dag_node* Leaf(sinew_local_pose& pose) { return CreateBlendDagNodeLocalPose(&pose, false); }

    sinew_local_pose* Sample(sinew_dag_node* node, const int32_t* sparse = nullptr, int32_t count = kBones) {
        return SampleBlendDagTree(node, count, 0, sparse, cache);
    }

    LeakCheck leaks;
    LogCapture log;
    sinew_bone bones[kBones];
    sinew_skeleton skeleton = {"chain", {kBones, bones}};
    sinew_model model = {"chain", &skeleton, kIdentityTransform};
    Owned<sinew_local_pose> a{NewLocalPose(kBones)}, b{NewLocalPose(kBones)};
    sinew_pose_cache* cache = NewPoseCache();
};

sinew_local_pose* Failing(void*, int32_t, float, const int32_t*) {
    return nullptr;
}

TEST_F(BlendDagTest, ACrossfadeEvaluatesToTheBlendWorkedOutDirectly) {
    Owned<sinew_track_mask> mask(NewTrackMask(0, kBones));
    SetTrackMaskBoneWeight(*mask, 1, 1);
    SetTrackMaskBoneWeight(*mask, 2, 0.5f);
    struct Case {
        float weightNone, weightAll;
        const sinew_track_mask* mask;
        double expected[kBones];
    };
    const Case cases[] = {
        {0, 0.25f, nullptr, {0.25, 0.25, 0.25}},
        {0.9f, 0.6f, nullptr, {0.6, 0.6, 0.6}},
        {0.2f, 0.8f, mask.get(), {0.2, 0.8, 0.5}},
        {1, 0, mask.get(), {1, 0, 0.5}},
    };
    for (const Case& c : cases) {
        sinew_dag_node* fade = CreateBlendDagNodeCrossfade(Leaf(*a), Leaf(*b), c.weightAll, c.weightNone,
                                                           const_cast<sinew_track_mask*>(c.mask), false);
        const sinew_local_pose* result = Sample(fade);
        ASSERT_NE(result, nullptr);
        for (int bone = 0; bone < kBones; ++bone) ExpectBlend(*result, bone, *a, *b, bone, c.expected[bone]);
        FreeBlendDagNodeAndChildren(fade);
    }
}

TEST_F(BlendDagTest, ACrossfadeNearOneSideEvaluatesThatSideAlone) {
    sinew_dag_node* fade = CreateBlendDagNodeCrossfade(
        Leaf(*a), CreateBlendDagNodeCallback(Failing, nullptr, nullptr, nullptr), 0.0005f, 0.7f, nullptr, false);
    EXPECT_EQ(Sample(fade), a.get());
    SetBlendDagNodeCrossfadeWeights(*fade, 0.7f, 0.5f);
    EXPECT_EQ(Sample(fade), nullptr);  // Both sides are needed now, and one fails.
    FreeBlendDagNodeAndChildren(fade);
}

TEST_F(BlendDagTest, ACrossfadeOfCachePosesBlendsInPlaceAndGivesTheCacheEverythingBack) {
    const int32_t sparse[2] = {2, 0};
    sinew_dag_node* fade = CreateBlendDagNodeCrossfade(Leaf(*a), Leaf(*b), 0.25f, 0, nullptr, false);
    const sinew_local_pose* result = Sample(fade, sparse, 2);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(GetLocalPoseBoneCount(*result), 2);
    ExpectBlend(*result, 0, *a, *b, 2, 0.25);
    ExpectBlend(*result, 1, *a, *b, 0, 0.25);
    EXPECT_EQ(cache->InUseList, nullptr);
    FreeBlendDagNodeAndChildren(fade);
}

TEST_F(BlendDagTest, AWeightedBlendAveragesByWeightAndMaskAndFillsWhatNothingReaches) {
    Owned<sinew_track_mask> onlyRoot(NewTrackMask(0, kBones));
    SetTrackMaskBoneWeight(*onlyRoot, 0, 1);
    sinew_dag_node* children[2] = {Leaf(*a), Leaf(*b)};
    SetBlendDagNodeWeight(*children[1], 3);
    SetBlendDagNodeTrackMask(*children[1], onlyRoot.get(), false);
    sinew_dag_node* blend =
        CreateBlendDagNodeWeightedBlendChildren(&skeleton, 0.2f, QuaternionMode::NearRest, 2, children);

    const sinew_local_pose* result = Sample(blend);
    ASSERT_NE(result, nullptr);
    ExpectBlend(*result, 0, *a, *b, 0, 0.75);  // 1 of a, 3 of b.
    ExpectBlend(*result, 1, *a, *b, 1, 0);     // The mask keeps b from the others.

    SetBlendDagNodeWeight(*children[0], 0);
    SetBlendDagNodeWeight(*children[1], 0.0005f);
    result = Sample(blend);
    for (int bone = 0; bone < kBones; ++bone) {
        EXPECT_THAT(
            std::vector(result->Transforms[bone].Transform.Position, result->Transforms[bone].Transform.Position + 3),
            ElementsAre(0, 1, 0));
    }
    FreeBlendDagNodeAndChildren(blend);
}

TEST_F(BlendDagTest, AnAnimationLeafSamplesWhatPlaysOnItsInstance) {
    sinew_model_instance* instance = InstantiateModel(model);
    sinew_control* control = StartControlledPose(0, 1, *b, *instance, nullptr);
    sinew_dag_node* leaf = CreateBlendDagNodeAnimationBlend(instance, true);
    sinew_dag_node* fade = CreateBlendDagNodeCrossfade(Leaf(*a), leaf, 0.5f, 0, nullptr, false);
    SetBlendDagTreeClock(fade, 0.5f);

    const sinew_local_pose* result = Sample(fade);
    ASSERT_NE(result, nullptr);
    for (int bone = 0; bone < kBones; ++bone) ExpectBlend(*result, bone, *a, *b, bone, 0.5);
    EXPECT_EQ(GetControlledPoseLocalPose(*FirstModelBinding(*instance)), b.get());

    FreeBlendDagNodeAndChildren(fade);  // And the instance with its leaf.
    FreeControl(control);
}

struct MotionSource {
    float translation[3], rotation[3];
    float clock = -1;
};

void Motion(void* user, float, float* translation, float* rotation, bool) {
    VectorCopy3(translation, static_cast<MotionSource*>(user)->translation);
    VectorCopy3(rotation, static_cast<MotionSource*>(user)->rotation);
}

void Clock(void* user, float clock) {
    static_cast<MotionSource*>(user)->clock = clock;
}

sinew_local_pose* Unused(void*, int32_t, float, const int32_t*) {
    return nullptr;
}

TEST_F(BlendDagTest, RootMotionFollowsTheSameWeightsAsThePoses) {
    MotionSource first = {{4, 0, 0}, {0, 1, 0}}, second = {{0, 8, 0}, {0, 0, 2}};
    sinew_dag_node* fade = CreateBlendDagNodeCrossfade(CreateBlendDagNodeCallback(Unused, Clock, Motion, &first),
                                                       CreateBlendDagNodeCallback(Unused, Clock, Motion, &second),
                                                       0.25f, 0, nullptr, false);
    sinew_dag_node* still = Leaf(*a);
    SetBlendDagNodeWeight(*still, 2);
    sinew_dag_node* blend = CreateBlendDagNodeWeightedBlend(&skeleton, 0.2f, QuaternionMode::NearRest);
    AddBlendDagNodeChild(*blend, fade);
    AddBlendDagNodeChild(*blend, still);
    SetBlendDagTreeClock(blend, 7);
    EXPECT_EQ(first.clock, 7);
    EXPECT_EQ(second.clock, 7);

    float translation[3], rotation[3];
    GetBlendDagTreeMotionVectors(blend, 0.1f, translation, rotation, false);
    // The crossfade gives (3, 2, 0) and (0, 0.75, 0.5); the still leaf, at twice the weight, gives nothing.
    EXPECT_THAT(std::vector(translation, translation + 3), ElementsAre(1, testing::FloatEq(2 / 3.f), 0));
    EXPECT_THAT(std::vector(rotation, rotation + 3), ElementsAre(0, 0.25f, testing::FloatEq(0.5f / 3)));

    VectorZero3(first.rotation);
    VectorZero3(second.rotation);
    float matrix[16];
    UpdateModelMatrixFromBlendDag(fade, 0.1f, kIdentity4x4, matrix, false);
    EXPECT_THAT(std::vector(matrix + 12, matrix + 15), ElementsAre(3, 2, 0));
    FreeBlendDagNodeAndChildren(fade);
    FreeBlendDagNodeAndChildren(blend);
}

TEST_F(BlendDagTest, ChildrenKeepOneParentAndTheArrayFollowsEveryChange) {
    sinew_dag_node* blend = CreateBlendDagNodeWeightedBlend(&skeleton, 0.2f, QuaternionMode::NearRest);
    sinew_dag_node* other = CreateBlendDagNodeWeightedBlend(&skeleton, 0.2f, QuaternionMode::NearRest);
    sinew_dag_node* taken = Leaf(*a);
    AddBlendDagNodeChild(*other, taken);
    sinew_dag_node* first = Leaf(*a);
    sinew_dag_node* second = Leaf(*b);
    sinew_dag_node* const offered[] = {first, nullptr, taken, second, first};
    SetBlendDagNodeChildren(*blend, 5, offered);
    EXPECT_THAT(log.messages, ElementsAre("SetBlendDagNodeChildren: Child 1 is invalid",
                                          "SetBlendDagNodeChildren: Child 2 is invalid",
                                          "SetBlendDagNodeChildren: Child 4 is invalid"));
    log.messages.clear();
    ASSERT_EQ(GetBlendDagNodeChildrenCount(*blend), 2);
    EXPECT_EQ(GetBlendDagNodeParent(*second), blend);
    EXPECT_EQ(GetBlendDagNodeParent(*taken), other);

    sinew_dag_node* shown[1];
    GetBlendDagNodeChildren(*blend, 1, shown);
    EXPECT_EQ(shown[0], first);
    RemoveBlendDagNodeChild(*blend, taken);
    RemoveBlendDagNodeChild(*blend, first);
    EXPECT_THAT(log.messages, ElementsAre(HasSubstr("Array not large enough"), HasSubstr("Child->ParentNode == Node")));
    log.messages.clear();
    EXPECT_EQ(GetBlendDagNodeChild(*blend, 0), second);
    EXPECT_EQ(GetBlendDagNodeParent(*first), nullptr);
    RemoveBlendDagNodeChild(*blend, second);
    EXPECT_EQ(blend->NumChildNodes, 0);
    EXPECT_EQ(blend->Children, nullptr);

    FreeBlendDagNode(first);
    FreeBlendDagNode(second);
    FreeBlendDagNodeAndChildren(blend);
    FreeBlendDagNode(taken);  // Leaves its parent childless.
    EXPECT_EQ(other->NumChildNodes, 0);
    FreeBlendDagNode(other);
}

TEST_F(BlendDagTest, AccessorsOfAnotherTypeAreRefused) {
    sinew_dag_node* leaf = Leaf(*a);
    EXPECT_EQ(GetBlendDagNodeChildrenCount(*leaf), -1);
    EXPECT_EQ(GetBlendDagNodeModelInstance(*leaf), nullptr);
    float weight = 0;
    GetBlendDagNodeCrossfadeWeights(*leaf, &weight, nullptr);
    EXPECT_THAT(log.messages, ElementsAre(HasSubstr("!IsBlendDagLeafType ( Node )"),
                                          HasSubstr("Node->Type == DagNodeType_Leaf_AnimationBlend"),
                                          HasSubstr("Node->Type == DagNodeType_Node_Crossfade")));
    log.messages.clear();
    EXPECT_EQ(CreateBlendDagNodeWeightedBlend(nullptr, 0, QuaternionMode::Direct), nullptr);
    EXPECT_EQ(SampleBlendDagTree(leaf, kBones, 0, nullptr, nullptr), nullptr);
    EXPECT_THAT(log.messages, ElementsAre(HasSubstr("ReferenceSkeleton != NULL"), HasSubstr("PoseCache")));
    log.messages.clear();
    FreeBlendDagNode(leaf);
}

TEST_F(BlendDagTest, ValidityNamesTheFirstFaultChildrenFirst) {
    sinew_dag_node* lone = Leaf(*a);
    sinew_dag_node* fade = CreateBlendDagNodeCrossfade(lone, nullptr, 0.5f, 0, nullptr, false);
    sinew_dag_node* blend = CreateBlendDagNodeWeightedBlend(&skeleton, 0.2f, QuaternionMode::NearRest);
    AddBlendDagNodeChild(*blend, fade);
    const char* reason = nullptr;
    const sinew_dag_node* culprit = nullptr;
    EXPECT_FALSE(IsBlendDagTreeValid(blend, &reason, &culprit));
    EXPECT_STREQ(reason, "Crossfade node does not have exactly two children");
    EXPECT_EQ(culprit, fade);
    EXPECT_EQ(GetBlendDagTreeDepth(blend), 3);

    AddBlendDagNodeChild(*fade, Leaf(*b));
    EXPECT_TRUE(IsBlendDagTreeValid(blend, nullptr, nullptr));
    lone->ParentNode = blend;
    EXPECT_FALSE(IsBlendDagTreeValid(blend, &reason, &culprit));
    EXPECT_STREQ(reason, "A child node does not point back to its parent");
    lone->ParentNode = fade;
    lone->NumChildNodes = 1;
    EXPECT_FALSE(IsBlendDagNodeValid(lone, &reason, nullptr));
    EXPECT_STREQ(reason, "Leaf type node has children");
    lone->NumChildNodes = 0;

    FreeBlendDagNodeAndChildren(fade);
    FreeBlendDagNode(blend);
}

TEST_F(BlendDagTest, ADuplicateEvaluatesAsTheOriginalAndOwnsItsOwnCopies) {
    sinew_local_pose* owned = NewLocalPose(kBones);
    CopyLocalPose(*b, *owned);
    sinew_dag_node* first = Leaf(*a);
    sinew_dag_node* second = CreateBlendDagNodeLocalPose(owned, true);
    SetBlendDagNodeTrackMask(*second, NewTrackMask(0.5f, 1), true);
    sinew_dag_node* fade = CreateBlendDagNodeCrossfade(first, second, 0.4f, 0, nullptr, false);
    sinew_dag_node* single = CreateBlendDagNodeCrossfade(fade, nullptr, 0.5f, 0, nullptr, false);

    const sinew_dag_node* sources[] = {second, first, nullptr};
    sinew_dag_node* copies[3] = {};
    sinew_dag_node* copy = DuplicateBlendDagTree(single, sources, copies, 3, true);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->NumChildNodes, 1);
    sinew_dag_node* fadeCopy = copy->Children[0];
    EXPECT_EQ(fadeCopy->Children[0], copies[1]);
    EXPECT_EQ(fadeCopy->Children[1], copies[0]);
    EXPECT_EQ(copies[2], nullptr);
    EXPECT_EQ(GetBlendDagNodeLocalPose(*copies[1]), a.get());
    EXPECT_NE(GetBlendDagNodeLocalPose(*copies[0]), owned);
    EXPECT_NE(GetBlendDagNodeTrackMask(*copies[0]), GetBlendDagNodeTrackMask(*second));

    FreeBlendDagNodeAndChildren(fade);
    FreeBlendDagNode(single);
    // The copy of the owned pose outlives the original.
    const sinew_local_pose* result = Sample(copies[0]);
    ExpectBlend(*result, 2, *a, *b, 2, 1);
    FreeBlendDagNodeAndChildren(fadeCopy);
    FreeBlendDagNode(copy);
}

}  // namespace
}  // namespace sinew
