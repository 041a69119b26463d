#include "sinew/skeleton/world_pose.h"

#include <algorithm>

#include "sinew/skeleton/bone_matrices.h"
#include "sinew/skeleton/sparse_bone_array.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::WorldPose;
constexpr int32_t kMatrixAlignment = 16;

struct CompositeForm {
    void (*build)(const float* inverseRest, const float* world, float* result);
    ptrdiff_t floats;
};

constexpr CompositeForm kPlain = {BuildCompositeMatrix, 16};
constexpr CompositeForm kTransposed = {BuildCompositeMatrixTransposed, 12};

bool IsAligned(const float* matrices) {
    return reinterpret_cast<uintptr_t>(matrices) % kMatrixAlignment == 0;
}

void AggregateWorldPose(AggrAllocator& aggr, int32_t boneCount, bool noComposite, sinew_world_pose*& pose) {
    SetAggrAlignment(aggr, kMatrixAlignment);
    SetAggrClearToZero(aggr);
    const auto owner = AggrAllocPtr(aggr, pose);
    const size_t floats = size_t{16} * boneCount;
    AggrAllocOffsetPtr(aggr, owner, &sinew_world_pose::WorldTransformBuffer, floats);
    if (!noComposite) AggrAllocOffsetPtr(aggr, owner, &sinew_world_pose::CompositeTransformBuffer, floats);
}

sinew_world_pose* AllocateWorldPose(int32_t boneCount, bool noComposite) {
    AggrAllocator aggr;
    sinew_world_pose* pose;
    AggregateWorldPose(aggr, boneCount, noComposite, pose);
    if (EndAggrAlloc(aggr)) pose->BoneCount = boneCount;
    return pose;
}

bool RequireBoneCount(int32_t count, const sinew_skeleton& skeleton, const sinew_world_pose& pose, const char* name) {
    return RequireRange(count, 0, skeleton.Bones.Count, kOrigin, name) &&
           RequireRange(count, 0, pose.BoneCount, kOrigin, name);
}

bool RequireBoneRange(int32_t firstBone, int32_t boneCount, const sinew_skeleton& skeleton,
                      const sinew_world_pose& pose) {
    return RequireBoneCount(firstBone, skeleton, pose, "FirstBone") &&
           RequireBoneCount(firstBone + boneCount, skeleton, pose, "OnePastLastBone");
}

bool RequireCompositeBuffer(const float* buffer, const sinew_world_pose& pose) {
    return RequireNotNull(buffer, kOrigin, "CompositeBuffer") &&
           Require(IsAligned(pose.WorldTransformBuffer), kOrigin, "IS_ALIGNED_16(WorldBuffer)") &&
           Require(IsAligned(buffer), kOrigin, "IS_ALIGNED_16(CompositeBuffer)");
}

void BuildBone(const sinew_skeleton& skeleton, int32_t bone, const sinew_transform& local, const float* offset4x4,
               sinew_world_pose& result) {
    const int32_t parent = skeleton.Bones[bone].ParentIndex;
    const float* root = offset4x4 ? offset4x4 : kIdentity4x4;
    BuildWorldMatrix(local, parent == kNoParentBone ? root : result.World(parent), result.World(bone));
}

/// `entryOf` gives a bone's entry in the local pose, or kNoSparseBone for one at rest.
template <class EntryOf>
void BuildBones(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount,
                const sinew_local_pose_transform* entries, EntryOf entryOf, const float* offset4x4,
                sinew_world_pose& result) {
    if (!RequireBoneRange(firstBone, boneCount, skeleton, result)) return;
    for (int32_t bone = firstBone; bone < firstBone + boneCount; ++bone) {
        const int32_t entry = entryOf(bone);
        const sinew_transform& local =
            entry == kNoSparseBone ? skeleton.Bones[bone].Transform : entries[entry].Transform;
        BuildBone(skeleton, bone, local, offset4x4, result);
    }
    if (result.CompositeTransformBuffer) BuildWorldPoseComposites(skeleton, firstBone, boneCount, result);
}

template <const CompositeForm& Form>
void BuildComposites(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount, const sinew_world_pose& pose,
                     float* buffer) {
    if (!RequireBoneRange(firstBone, boneCount, skeleton, pose)) return;
    for (int32_t bone = firstBone; bone < firstBone + boneCount; ++bone) {
        Form.build(skeleton.Bones[bone].InverseWorldTransform, pose.World(bone), buffer + Form.floats * bone);
    }
}

template <const CompositeForm& Form>
void BuildIndexedComposites(const sinew_skeleton& skeleton, const sinew_world_pose& pose, const int32_t* indices,
                            int32_t indexCount, float* buffer) {
    if (!RequireNotNull(indices, kOrigin, "Indices") || !RequireCompositeBuffer(buffer, pose) ||
        !RequireBoneCount(indexCount, skeleton, pose, "IndexCount")) {
        return;
    }
    for (int32_t slot = 0; slot < indexCount; ++slot) {
        const int32_t bone = indices[slot];
        Form.build(skeleton.Bones[bone].InverseWorldTransform, pose.World(bone), buffer + Form.floats * slot);
    }
}

}  // namespace

size_t GetResultingWorldPoseSize(int32_t boneCount, bool noComposite) {
    AggrAllocator aggr;
    sinew_world_pose* pose;
    AggregateWorldPose(aggr, boneCount, noComposite, pose);
    return EndAggregateSize_(aggr);
}

sinew_world_pose* NewWorldPoseInPlace(int32_t boneCount, bool noComposite, void* memory) {
    AggrAllocator aggr;
    sinew_world_pose* pose;
    AggregateWorldPose(aggr, boneCount, noComposite, pose);
    if (!EndAggrPlacement(aggr, memory)) return nullptr;
    pose->BoneCount = boneCount;
    if (!IsAligned(pose->WorldTransformBuffer)) LogWarning(kOrigin, "world_pose WorldTransformBuffer is unaligned");
    if (!IsAligned(pose->CompositeTransformBuffer)) {
        LogWarning(kOrigin, "world_pose CompositeTransformBuffer is unaligned");
    }
    return pose;
}

sinew_world_pose* NewWorldPose(int32_t boneCount) {
    return AllocateWorldPose(boneCount, false);
}

sinew_world_pose* NewWorldPoseNoComposite(int32_t boneCount) {
    return AllocateWorldPose(boneCount, true);
}

void FreeWorldPose(sinew_world_pose* pose) {
    FreeMemoryBlock(pose);
}

float* GetWorldPose4x4(const sinew_world_pose& pose, int32_t boneIndex) {
    return boneIndex >= 0 && boneIndex < pose.BoneCount ? pose.World(boneIndex) : nullptr;
}

float* GetWorldPoseComposite4x4(const sinew_world_pose& pose, int32_t boneIndex) {
    return pose.CompositeTransformBuffer && GetWorldPose4x4(pose, boneIndex) ? pose.Composite(boneIndex) : nullptr;
}

void BuildWorldPose(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount,
                    const sinew_local_pose& localPose, const float* offset4x4, sinew_world_pose& result) {
    BuildWorldPoseLOD(skeleton, firstBone, boneCount, firstBone, boneCount, localPose, offset4x4, result);
}

void BuildWorldPoseLOD(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount,
                       int32_t firstValidLocalBone, int32_t validLocalBoneCount, const sinew_local_pose& localPose,
                       const float* offset4x4, sinew_world_pose& result) {
    const int32_t validEnd = firstValidLocalBone + validLocalBoneCount;
    if (!RequireRange(validEnd, 0, localPose.Transforms.Count, kOrigin, "OnePastLastValidLocalBone")) return;
    const auto entryOf = [=](int32_t bone) { return bone < validEnd ? bone : kNoSparseBone; };
    BuildBones(skeleton, firstBone, boneCount, localPose.Transforms.data(), entryOf, offset4x4, result);
}

void BuildWorldPoseSparse(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount, const int32_t*,
                          const int32_t* sparseBoneArrayReverse, const sinew_local_pose& localPose,
                          const float* offset4x4, sinew_world_pose& result) {
    const auto entryOf = [=](int32_t bone) { return sparseBoneArrayReverse[bone]; };
    BuildBones(skeleton, firstBone, boneCount, localPose.Transforms.data(), entryOf, offset4x4, result);
}

void BuildRestWorldPose(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount, const float* offset4x4,
                        sinew_world_pose& result) {
    const auto entryOf = [](int32_t) { return kNoSparseBone; };
    BuildBones(skeleton, firstBone, boneCount, nullptr, entryOf, offset4x4, result);
}

void UpdateWorldPoseChildren(const sinew_skeleton& skeleton, int32_t parentBone, sinew_local_pose& localPose,
                             const float* offset4x4, sinew_world_pose& result) {
    const int32_t boneCount = std::min({skeleton.Bones.Count, localPose.Transforms.Count, result.BoneCount});
    if (!RequireRange(parentBone, 0, boneCount - 1, kOrigin, "ParentBone")) return;

    BeginLocalPoseAccumulation(localPose);
    const int32_t stamp = localPose.TraversalID;
    for (int32_t bone = parentBone; bone < boneCount; ++bone) {
        const int32_t parent = skeleton.Bones[bone].ParentIndex;
        const bool parentMoved = parent != kNoParentBone && localPose.Transforms[parent].TraversalID == stamp;
        if (bone != parentBone && !parentMoved) continue;
        BuildBone(skeleton, bone, localPose.Transforms[bone].Transform, offset4x4, result);
        localPose.Transforms[bone].TraversalID = stamp;
    }
    if (result.CompositeTransformBuffer) BuildWorldPoseComposites(skeleton, parentBone, boneCount - parentBone, result);
}

void BuildWorldPoseComposites(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount,
                              sinew_world_pose& result) {
    if (!RequireNotNull(result.CompositeTransformBuffer, kOrigin, "Result.CompositeTransformBuffer")) return;
    BuildComposites<kPlain>(skeleton, firstBone, boneCount, result, result.CompositeTransformBuffer);
}

void BuildCompositeBuffer(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount,
                          const sinew_world_pose& pose, float* compositeBuffer) {
    if (!RequireCompositeBuffer(compositeBuffer, pose)) return;
    BuildComposites<kPlain>(skeleton, firstBone, boneCount, pose, compositeBuffer);
}

void BuildCompositeBufferTransposed(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount,
                                    const sinew_world_pose& pose, float* compositeBuffer) {
    if (!RequireCompositeBuffer(compositeBuffer, pose)) return;
    BuildComposites<kTransposed>(skeleton, firstBone, boneCount, pose, compositeBuffer);
}

void BuildIndexedCompositeBuffer(const sinew_skeleton& skeleton, const sinew_world_pose& pose, const int32_t* indices,
                                 int32_t indexCount, float* compositeBuffer) {
    BuildIndexedComposites<kPlain>(skeleton, pose, indices, indexCount, compositeBuffer);
}

void BuildIndexedCompositeBufferTransposed(const sinew_skeleton& skeleton, const sinew_world_pose& pose,
                                           const int32_t* indices, int32_t indexCount, float* compositeBuffer) {
    BuildIndexedComposites<kTransposed>(skeleton, pose, indices, indexCount, compositeBuffer);
}

}  // namespace sinew
