#include <functional>
#include <string>

#include <gmock/gmock.h>

#include "sinew/log_capture.h"
#include "sinew/sinew.h"
#include "sinew/skeleton/bone_matrices.h"

namespace sinew {
namespace {

using testing::ElementsAre;

auto IsNear(const float* expected, size_t count = 16) {
    return testing::Pointwise(testing::FloatNear(1e-4f), std::vector(expected, expected + count));
}

std::vector<float> Floats(const float* values, size_t count = 16) {
    return {values, values + count};
}

/// Two branches under a root, with every combination of flags.
struct PoseTest : testing::Test {
    static constexpr int kCount = 5;

    PoseTest() {
        constexpr int32_t parents[kCount] = {-1, 0, 0, 1, 3};
        constexpr const char* names[kCount] = {"b_root", "b_arm", "b_leg", "b_hand", "b_tip"};
        constexpr float turn[4] = {0.5f, -0.1f, 0.7f, 0.5f}, shear[9] = {2, 0.3f, 0, 0.3f, 1, 0, 0, 0, 0.5f};
        for (int i = 0; i < kCount; ++i) {
            sinew_bone& bone = skeleton->Bones[i];
            bone.Name = names[i];
            bone.ParentIndex = parents[i];
            const float position[3] = {1, float(i), -2};
            SetTransformWithIdentityCheck(bone.Transform, i == 4 ? kZeroVector3 : position,
                                          i < 3 ? turn : kIdentityQuaternion, i == 1 ? shear : kIdentity3x3);
        }
        BuildRestLocalPose(*skeleton, 0, kCount, *local);
        for (int i = 0; i < kCount; ++i) {
            GetAttachmentOffset(*skeleton, i, *local, nullptr, skeleton->Bones[i].InverseWorldTransform);
        }
    }

    Owned<sinew_skeleton> skeleton{NewSkeleton(kCount)};
    Owned<sinew_local_pose> local{NewLocalPose(kCount)};
    Owned<sinew_world_pose> world{NewWorldPose(kCount)};
};

TEST_F(PoseTest, AtRestEveryCompositeIsTheIdentity) {
    BuildWorldPose(*skeleton, 0, kCount, *local, nullptr, *world);
    for (int i = 0; i < kCount; ++i) EXPECT_THAT(Floats(world->Composite(i)), IsNear(kIdentity4x4)) << i;
    EXPECT_EQ(GetWorldPose4x4(*world, -1), nullptr);
    EXPECT_EQ(GetWorldPoseComposite4x4(*world, -1), nullptr);
}

TEST_F(PoseTest, WorldToLocalToWorldReturnsItsInputFromTheRootUp) {
    constexpr float offset[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1};
    BuildRestWorldPose(*skeleton, 0, kCount, offset, *world);
    const auto before = Floats(world->World(0), 16 * kCount);
    Owned<sinew_local_pose> derived(NewLocalPose(kCount));
    // The bones below the first are converted too, and those above the end are not.
    LocalPoseFromWorldPose(skeleton.get(), derived.get(), *world, offset, 1, 1);
    float root[16], rest[16];
    BuildCompositeTransform4x4(derived->Transforms[0].Transform, root);
    BuildCompositeTransform4x4(skeleton->Bones[0].Transform, rest);
    EXPECT_THAT(root, IsNear(rest));
    EXPECT_EQ(derived->Transforms[2].Transform.Flags, 0u);
    LocalPoseFromWorldPose(skeleton.get(), derived.get(), *world, offset, 2, kCount - 2);
    LocalPoseFromWorldPoseNoScale(skeleton.get(), derived.get(), *world, offset, 0, 1);
    BuildWorldPose(*skeleton, 0, kCount, *derived, offset, *world);
    EXPECT_THAT(before, IsNear(world->World(0), 16 * kCount));
}

TEST_F(PoseTest, RefusalsAreReportedAndChangeNothing) {
    Owned<sinew_local_pose> small(NewLocalPose(2));
    Owned<sinew_world_pose> smallWorld(NewWorldPose(2));
    BuildRestWorldPose(*skeleton, 0, kCount, nullptr, *world);
    float result[16];
    int32_t sparse[kCount], reverse[kCount];
    const int32_t sparseCount = SparseBoneArrayCreateSingleBone(*skeleton, 3, sparse, reverse);
    const auto bytesOf = [](const sinew_local_pose& pose) {
        const auto* first = reinterpret_cast<const char*>(pose.Transforms.data());
        return std::string(first, first + pose.Transforms.size() * sizeof pose.Transforms[0]);
    };
    const std::string localBefore = bytesOf(*local), smallBefore = bytesOf(*small);

    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { EXPECT_FALSE(GetLocalPoseTransform(*local, kCount)); }, "BoneIndex 5 is out of range [0, 5)"},
        {[&] { GetWorldMatrixFromLocalPose(*skeleton, kCount, *local, nullptr, result); },
         "BoneIndex 5 is out of range [0, 5)"},
        {[&] { BuildRestLocalPose(*skeleton, -1, 1, *local); }, "FirstBone -1 is out of range [0, 5)"},
        {[&] { BuildRestLocalPose(*skeleton, 1, kCount, *local); }, "FirstBone + BoneCount 6 is out of range [0, 5]"},
        {[&] { EndLocalPoseAccumulation(*local, 2, 4, *skeleton); }, "FirstBone + BoneCount 6 is out of range [0, 5]"},
        {[&] { LocalPoseFromWorldPose(skeleton.get(), nullptr, *world, nullptr, 0, kCount); },
         "Result is not allowed to be NULL"},
        {[&] { LocalPoseFromWorldPoseNoScale(nullptr, local.get(), *world, nullptr, 0, kCount); },
         "Skeleton is not allowed to be NULL"},
        {[&] { LocalPoseFromWorldPose(skeleton.get(), local.get(), *world, nullptr, -1, 2); },
         "FirstBone >= 0 was not true"},
        {[&] { LocalPoseFromWorldPose(skeleton.get(), local.get(), *world, nullptr, 1, -1); },
         "BoneCount >= 0 was not true"},
        {[&] { LocalPoseFromWorldPose(skeleton.get(), local.get(), *world, nullptr, 1, kCount); },
         "Skeleton->BoneCount >= FirstBone + BoneCount was not true"},
        {[&] { LocalPoseFromWorldPose(skeleton.get(), small.get(), *world, nullptr, 0, 3); },
         "GetLocalPoseBoneCount(*Result) >= FirstBone + BoneCount was not true"},
        {[&] { LocalPoseFromWorldPoseNoScale(skeleton.get(), local.get(), *smallWorld, nullptr, 0, 3); },
         "GetWorldPoseBoneCount(WorldPose) >= FirstBone + BoneCount was not true"},
        {[&] { CopyLocalPoseBones(*local, *small, -1); }, "BoneCount >= 0 was not true"},
        {[&] { CopyLocalPoseBones(*local, *small, 3); }, "Dst.BoneCount >= BoneCount was not true"},
        {[&] { CopyLocalPoseBones(*small, *local, 3); }, "Src.BoneCount >= BoneCount was not true"},
        {[&] { CopyLocalPose(*local, *small); }, "Dst.BoneCount >= Src.BoneCount was not true"},
        {[&] { BlendCompositeIntoLocalPose(*local, 0.5f, 0.5f, nullptr, *small); },
         "GetLocalPoseBoneCount(CompositePose) == BoneCount was not true"},
        {[&] { SparseBoneArrayExpand(*skeleton, *small, sparseCount, sparse, reverse, kCount + 1, *local); },
         "BoneCount 6 is out of range [0, 5]"},
        {[&] { SparseBoneArrayExpand(*skeleton, *local, sparseCount, sparse, reverse, kCount, *small); },
         "BoneCount 5 is out of range [0, 2]"},
        {[&] { SparseBoneArrayExpand(*skeleton, *small, sparseCount, sparse, reverse, kCount, *local); },
         "SparseBoneCount 3 is out of range [0, 2]"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        c.call();
        EXPECT_THAT(log.messages, ElementsAre(c.message));
        EXPECT_EQ(bytesOf(*local), localBefore) << c.message;
        EXPECT_EQ(bytesOf(*small), smallBefore) << c.message;
    }

    LogCapture log;
    alignas(16) char memory[2 * sizeof(sinew_local_pose_transform) + 64];
    EXPECT_FALSE(NewLocalPoseInPlace(1, memory + 4));
    log.Expect("IS_ALIGNED_16(Memory) was not true");

    // A bad entry for the parent leaves the child's own matrix in the result.
    const int32_t badParent[kCount] = {kCount, 1, 2, 3, 4};
    GetWorldMatrixFromLocalPose(*skeleton, 1, *local, nullptr, result, nullptr, badParent);
    log.Expect("SparseBoneArrayReverse[BoneIndex] 5 is out of range [0, 5)");
    float arm[16];
    BuildCompositeTransform4x4(local->Transforms[1].Transform, arm);
    EXPECT_THAT(result, IsNear(arm));

    // A bone squashed flat has no rotation to find; the others are still converted.
    std::fill_n(world->World(4), 12, 0.0f);
    LocalPoseFromWorldPose(skeleton.get(), local.get(), *world, nullptr, 0, kCount);
    log.Expect("Unable to accurately decompose MAX transform Q");
    EXPECT_THAT(local->Transforms[3].Transform.Orientation,
                testing::Pointwise(testing::FloatNear(1e-5f), skeleton->Bones[3].Transform.Orientation));
}

TEST_F(PoseTest, SkinningMatricesAreTheSameInEveryForm) {
    local->Transforms[1].Transform.Position[0] = 9;
    BuildWorldPose(*skeleton, 0, kCount, *local, nullptr, *world);
    sinew_bone_binding bound[] = {{"b_tip"}, {"b_leg"}};
    const sinew_mesh mesh = {.BoneBindings = {2, bound}};
    const Owned<sinew_mesh_binding> binding(AllocateMeshBinding(mesh, *skeleton, *skeleton));
    const int32_t* bones = GetMeshBindingToBoneIndices(*binding);
    ASSERT_THAT(std::vector(bones, bones + 2), ElementsAre(4, 2));

    alignas(16) float ofBinding[2][16], indexed[2][16], indexedTransposed[2][12], transposed[kCount][12];
    BuildMeshBinding4x4Array(*binding, *world, 0, 2, ofBinding[0]);
    BuildIndexedCompositeBuffer(*skeleton, *world, bones, 2, indexed[0]);
    BuildIndexedCompositeBufferTransposed(*skeleton, *world, bones, 2, indexedTransposed[0]);
    BuildCompositeBufferTransposed(*skeleton, 2, 3, *world, transposed[0]);
    for (int slot = 0; slot < 2; ++slot) {
        const float* composite = world->Composite(bones[slot]);
        float columns[12];
        for (int i = 0; i < 12; ++i) columns[i] = composite[i % 4 * 4 + i / 4];
        EXPECT_THAT(ofBinding[slot], IsNear(composite));
        EXPECT_THAT(indexed[slot], IsNear(composite));
        EXPECT_THAT(indexedTransposed[slot], IsNear(columns, 12));
        EXPECT_THAT(transposed[bones[slot]], IsNear(columns, 12));
    }
}

TEST_F(PoseTest, UpdatingChildrenRebuildsOnlyTheSubtree) {
    BuildRestWorldPose(*skeleton, 0, kCount, nullptr, *world);
    for (int bone : {1, 2}) local->Transforms[bone].Transform.Position[0] = 9;
    UpdateWorldPoseChildren(*skeleton, 1, *local, nullptr, *world);
    float tip[16];
    GetWorldMatrixFromLocalPose(*skeleton, 4, *local, nullptr, tip);
    EXPECT_THAT(tip, IsNear(world->World(4)));
    EXPECT_THAT(Floats(world->Composite(2)), IsNear(kIdentity4x4));
}

TEST_F(PoseTest, AccumulationFillsFadesAndNormalises) {
    // Each bone rests at x = 1 and is animated to x = 5, with its rest orientation negated.
    const struct {
        float lodError, weight, x;
    } cases[kCount] = {{1.5f, 3, 5}, {1.5f, 0.05f, 2}, {0.9f, 1, 3}, {0.7f, 1, 1}, {1.5f, 0, 0}};
    skeleton->LODType = MeasuredLOD;
    BeginLocalPoseAccumulation(*local);
    for (int i = 0; i < kCount; ++i) {
        skeleton->Bones[i].LODError = cases[i].lodError;
        sinew_transform animated = skeleton->Bones[i].Transform;
        animated.Position[0] = 5;
        VectorScale4(animated.Orientation, -1);
        if (cases[i].weight > 0) {
            AccumulateLocalTransform(*local, i, i, cases[i].weight, *skeleton, QuaternionMode::Direct, animated);
        }
    }
    EndLocalPoseAccumulationLOD(*local, 0, kCount, *skeleton, 1);
    for (int i = 0; i < kCount; ++i) {
        const sinew_transform& result = local->Transforms[i].Transform;
        EXPECT_NEAR(result.Position[0], cases[i].x, 1e-4) << i;
        EXPECT_NEAR(std::abs(VectorInnerProduct4(result.Orientation, skeleton->Bones[i].Transform.Orientation)), 1,
                    1e-4);
    }
    EXPECT_EQ(GetBoneCountForLOD(skeleton.get(), 1), 3);
}

TEST_F(PoseTest, EachQuaternionModeChoosesTheSignItAdds) {
    // The arm's rest orientation r is first added negated, as it stands; then r itself comes in each mode.
    constexpr int kArm = 1;
    const sinew_transform& rest = skeleton->Bones[kArm].Transform;
    sinew_transform negated = rest;
    VectorScale4(negated.Orientation, -1);
    const struct {
        QuaternionMode mode;
        float multipleOfRest;
    } cases[] = {
        {QuaternionMode::Direct, 0},           {QuaternionMode::Inverted, -2},      {QuaternionMode::NearRest, 0},
        {QuaternionMode::NearAccumulated, -2}, {static_cast<QuaternionMode>(7), 0},
    };
    for (const auto& c : cases) {
        BeginLocalPoseAccumulation(*local);
        AccumulateLocalTransform(*local, kArm, kArm, 1, *skeleton, QuaternionMode::Direct, negated);
        AccumulateLocalTransform(*local, kArm, kArm, 1, *skeleton, c.mode, rest);
        float expected[4];
        VectorCopy4(expected, rest.Orientation);
        VectorScale4(expected, c.multipleOfRest);
        EXPECT_THAT(local->Transforms[kArm].Transform.Orientation,
                    testing::Pointwise(testing::FloatNear(1e-6f), expected))
            << static_cast<int>(c.mode);
    }
    // Written first, the accumulated orientation is compared with the rest one.
    BeginLocalPoseAccumulation(*local);
    AccumulateLocalTransform(*local, kArm, kArm, 0.5f, *skeleton, QuaternionMode::NearAccumulated, negated);
    float half[4];
    VectorCopy4(half, rest.Orientation);
    VectorScale4(half, 0.5f);
    EXPECT_THAT(local->Transforms[kArm].Transform.Orientation, testing::Pointwise(testing::FloatNear(1e-6f), half));
}

TEST_F(PoseTest, FadingToRestTurnsTheShortWayFromEitherSignOfTheAnimation) {
    // The hand rests unturned; its animation turns it 60 degrees, and halfway to rest is 30 degrees.
    constexpr int kHand = 3;
    skeleton->LODType = MeasuredLOD;
    skeleton->Bones[kHand].LODError = 0.9f;
    constexpr float turn[4] = {0, 0, 0.5f, 0.8660254f}, halfway[4] = {0, 0, 0.25881905f, 0.96592583f};
    for (const float sign : {1.0f, -1.0f}) {
        sinew_transform animated = skeleton->Bones[kHand].Transform;
        VectorCopy4(animated.Orientation, turn);
        VectorScale4(animated.Orientation, sign);
        BeginLocalPoseAccumulation(*local);
        AccumulateLocalTransform(*local, kHand, kHand, 1, *skeleton, QuaternionMode::Direct, animated);
        EndLocalPoseAccumulationLOD(*local, kHand, 1, *skeleton, 1);
        const float* result = local->Transforms[kHand].Transform.Orientation;
        EXPECT_NEAR(std::abs(VectorInnerProduct4(result, halfway)), 1, 1e-5) << sign;
    }
}

TEST_F(PoseTest, BlendsFollowTheMask) {
    Owned<sinew_track_mask> mask(NewTrackMask(0, kCount));
    SetTrackMaskSubtreeWeight(*mask, *skeleton, 1, 1);
    EXPECT_THAT(Floats(mask->BoneWeights.data(), kCount), ElementsAre(0, 1, 0, 1, 1));
    EXPECT_EQ(GetTrackMaskBoneWeight(*mask, -1), 0);
    Owned<sinew_local_pose> other(NewLocalPose(kCount));
    CopyLocalPose(*local, *other);
    for (auto& entry : other->Transforms) entry.Transform.Position[0] = 5;
    BlendCompositeIntoLocalPose(*local, 0.25f, 0.75f, mask.get(), *other);
    EXPECT_FLOAT_EQ(local->Transforms[0].Transform.Position[0], 2);
    EXPECT_FLOAT_EQ(local->Transforms[1].Transform.Position[0], 4);
}

TEST_F(PoseTest, MaskExtractionSurvivesCyclicData) {
    constexpr TypeDefinition linkType[] = {member::Variant("Self"), member::Variant("Next"), member::End()};
    constexpr TypeDefinition weightType[] = {member::Real32("Upper"), member::End()};
    float weight = 0.5f;
    Variant link[2] = {{linkType, link}, {weightType, &weight}};
    skeleton->Bones[1].ExtendedData = link[0];
    Owned<sinew_track_mask> mask(NewTrackMask(0, kCount));
    EXPECT_EQ(ExtractTrackMask(*mask, kCount, *skeleton, "Upper", 1, true), TrackMaskExtraction::PartialDataPresent);
    EXPECT_THAT(Floats(mask->BoneWeights.data(), kCount), ElementsAre(1, 0.5f, 1, 0.5f, 0.5f));
}

TEST_F(PoseTest, SparseArraysListBonesBeforeTheirAncestors) {
    int32_t bones[kCount] = {}, reverse[kCount];
    const int32_t count = SparseBoneArrayCreateSingleBone(*skeleton, 3, bones, reverse);
    EXPECT_EQ(SparseBoneArrayAddBone(*skeleton, 2, count, bones, reverse), 4);
    EXPECT_THAT(bones, ElementsAre(3, 2, 1, 0, 0));
    EXPECT_TRUE(SparseBoneArrayIsValid(kCount, 4, bones, reverse));
}

TEST_F(PoseTest, SparseArraysThatDisagreeAreReported) {
    // Bones 3, 1, 0 of the five; each case spoils one entry of the pair.
    const struct {
        int place;
        bool ofReverse;
        int32_t value;
        const char* message;
    } cases[] = {
        {1, false, kCount, "SparseBoneArray[1] is out of range"},
        {1, false, 2, "SparseBoneArrayReverse[2] should be 1"},
        {4, true, 3, "SparseBoneArrayReverse[4] is out of range"},
        {4, true, 0, "SparseBoneArray[0] should be 4"},
    };
    for (const auto& c : cases) {
        int32_t bones[kCount] = {}, reverse[kCount];
        const int32_t count = SparseBoneArrayCreateSingleBone(*skeleton, 3, bones, reverse);
        ASSERT_TRUE(SparseBoneArrayIsValid(kCount, count, bones, reverse));
        (c.ofReverse ? reverse : bones)[c.place] = c.value;
        LogCapture log;
        EXPECT_FALSE(SparseBoneArrayIsValid(kCount, count, bones, reverse));
        EXPECT_THAT(log.messages, ElementsAre(c.message));
    }
}

TEST_F(PoseTest, EveryWayOfComposingAgrees) {
    BuildRestWorldPose(*skeleton, 0, kCount, nullptr, *world);
    const sinew_bone* bones = skeleton->Bones.data();
    sinew_transform tip, all[kCount];
    ComposeBoneWorldTransform(sizeof *bones, &bones->Transform, sizeof *bones, &bones->ParentIndex, 4, tip);
    ComposeTransformArrayToWorld(sizeof *bones, &bones->Transform, sizeof *bones, &bones->ParentIndex, kCount,
                                 sizeof *all, all);
    float matrix[16];
    for (const sinew_transform& transform : {tip, all[4]}) {
        BuildCompositeTransform4x4(transform, matrix);
        EXPECT_THAT(matrix, IsNear(world->World(4)));
    }
    const sinew_transform& leg = bones[2].Transform;
    GenericComposePositionOrientationWithParent(leg.Position, leg.Orientation, world->World(0), matrix);
    EXPECT_EQ(Floats(matrix), Floats(world->World(2)));
}

TEST_F(PoseTest, UnboundMasksBindByName) {
    sinew_unbound_weight weights[] = {{"b_wing", 0.1f}, {"b_leg", 0.5f}};
    const Owned<sinew_track_mask> mask(NewTrackMask(0, kCount));
    BindTrackmaskToModel({1, {2, weights}}, {.Skeleton = skeleton.get()}, *mask);
    EXPECT_THAT(Floats(mask->BoneWeights.data(), kCount), ElementsAre(1, 1, 0.5f, 1, 1));
}

TEST_F(PoseTest, PosingAndSkinningAllocateNothing) {
    const Owned<sinew_mesh_deformer> deformer(
        NewMeshDeformer(layout::PW4NUV2, layout::PNUV2, DeformationKind::PositionNormal));
    alignas(16) float source[10] = {}, dest[8];
    sinew_allocate_callback allocate;
    sinew_deallocate_callback deallocate;
    GetAllocator(allocate, deallocate);
    const auto refuse = [](const char* file, int32_t line, size_t, size_t) -> void* {
        ADD_FAILURE_AT(file, line);
        return nullptr;
    };
    SetAllocator(refuse, deallocate);
    BeginLocalPoseAccumulation(*local);
    AccumulateLocalTransform(*local, 1, 1, 0.1f, *skeleton, QuaternionMode::NearRest, kIdentityTransform);
    EndLocalPoseAccumulation(*local, 0, kCount, *skeleton);
    BuildWorldPose(*skeleton, 0, kCount, *local, nullptr, *world);
    DeformVertices(*deformer, nullptr, GetWorldPoseComposite4x4Array(*world), 1, source, dest);
    SetAllocator(allocate, deallocate);
}

TEST_F(PoseTest, RulesMatchNamesOfAnyLength) {
    const std::string wanted(2000, 'x'), name = "b_" + wanted;
    skeleton->Bones[2].Name = name.c_str();
    int32_t bone;
    EXPECT_TRUE(FindBoneByRule(skeleton.get(), wanted.c_str(), "b_*", bone));
    EXPECT_EQ(bone, 2);
}

TEST(SkeletonBuilder, SortsByErrorAndCutsBrokenChains) {
    LeakCheck leaks;
    LogCapture log;
    SkeletonBuilder* builder = BeginSkeleton(5);
    constexpr int32_t parents[] = {2, 2, 1, 4};  // 1 and 2 form a loop, and bone 4 is never added.
    for (int i = 0; i < 4; ++i) {
        const float position[3] = {float(2 + 2 * i), 0, 0};
        AddBone(*builder, position, kIdentityQuaternion, kIdentity3x3, kIdentity4x4);
        SetBoneParent(*builder, i, parents[i]);
    }
    int32_t remap[4];
    const Owned<sinew_skeleton> skeleton(EndSkeleton(builder, remap));
    EXPECT_EQ(log.messages.size(), 2u);
    EXPECT_THAT(remap, ElementsAre(2, 0, 1, 3));
    const struct {
        int32_t parent;
        float error;
    } expected[] = {{-1, 6}, {0, 2}, {1, 1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(skeleton->Bones[i].ParentIndex, expected[i].parent);
        EXPECT_EQ(skeleton->Bones[i].LODError, expected[i].error);
    }
}

}  // namespace
}  // namespace sinew
