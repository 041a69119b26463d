#pragma once

/// One transform for each bone, relative to its parent. Animations are summed into a pose with weights, between
/// BeginLocalPoseAccumulation and an End that normalises it. A pose is one block that the caller frees. Given a bad
/// range, an operation logs an error and changes nothing.

#include "sinew/skeleton/skeleton.h"

namespace sinew {

struct sinew_track_mask;
struct sinew_world_pose;

struct sinew_local_pose_transform {
    float Weight;
    int32_t Count;
    sinew_transform Transform;
    int32_t TraversalID;  // The pass that last wrote it, so that beginning a pass need not clear anything.
};

inline constexpr TypeDefinition LocalPoseTransformType[] = {
    member::Real32("Weight"),     member::Int32("Count"), member::Transform("Transform"),
    member::Int32("TraversalID"), member::End(),
};
static_assert(Describes<sinew_local_pose_transform>(LocalPoseTransformType));

inline constexpr float kDefaultLocalPoseFillThreshold = 0.2f;

struct sinew_local_pose {
    Array<sinew_local_pose_transform> Transforms;
    float FillThreshold;  // The rest pose makes up whatever a bone's total weight falls short of this.
    int32_t TraversalID;
    Ptr<sinew_local_pose> NextPose;  // For pose caches.
};

inline constexpr TypeDefinition LocalPoseType[] = {
    member::Array("Transforms", LocalPoseTransformType),
    member::Real32("FillThreshold"),
    member::Int32("TraversalID"),
    member::EmptyReference("NextPose"),
    member::End(),
};
static_assert(Describes<sinew_local_pose>(LocalPoseType));

size_t GetResultingLocalPoseSize(int32_t boneCount);

/// The memory must be aligned to 16 bytes.
sinew_local_pose* NewLocalPoseInPlace(int32_t boneCount, void* memory);
sinew_local_pose* NewLocalPose(int32_t boneCount);
void FreeLocalPose(sinew_local_pose* pose);

/// Once the plan has ended, the pose still needs InitializeLocalPose.
void AggregateLocalPose(AggrAllocator& aggr, int32_t boneCount, sinew_local_pose*& pose);
void InitializeLocalPose(sinew_local_pose& pose);

inline int32_t GetLocalPoseBoneCount(const sinew_local_pose& pose) {
    return pose.Transforms.Count;
}

inline sinew_local_pose_transform* GetLocalPoseEntryArray(const sinew_local_pose& pose) {
    return pose.Transforms.data();
}

inline float GetLocalPoseFillThreshold(const sinew_local_pose& pose) {
    return pose.FillThreshold;
}

inline void SetLocalPoseFillThreshold(sinew_local_pose& pose, float threshold) {
    pose.FillThreshold = threshold;
}

sinew_transform* GetLocalPoseTransform(const sinew_local_pose& pose, int32_t boneIndex);

void BuildRestLocalPose(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount, sinew_local_pose& pose);

void CopyLocalPose(const sinew_local_pose& source, sinew_local_pose& dest);
void CopyLocalPoseBones(const sinew_local_pose& source, sinew_local_pose& dest, int32_t boneCount);

/// Which of an orientation's two quaternions is added to the sum.
enum class QuaternionMode : int32_t {
    Direct,
    Inverted,
    NearRest,
    NearAccumulated,  // Near the rest orientation while nothing has been added.
};

inline void BeginLocalPoseAccumulation(sinew_local_pose& pose) {
    // Wraps, as a pose may outlive two billion passes.
    pose.TraversalID = static_cast<int32_t>(static_cast<uint32_t>(pose.TraversalID) + 1);
}

/// Trusts both indices.
void AccumulateLocalTransform(sinew_local_pose& pose, int32_t localPoseBoneIndex, int32_t skeletonBoneIndex,
                              float weight, const sinew_skeleton& skeleton, QuaternionMode mode,
                              const sinew_transform& transform);

/// Bones that received nothing go to rest. The sparse array, if any, gives the bone of each entry.
void EndLocalPoseAccumulation(sinew_local_pose& pose, int32_t firstBone, int32_t boneCount,
                              const sinew_skeleton& skeleton, const int32_t* sparseBoneArray = nullptr);
void EndLocalPoseAccumulationLOD(sinew_local_pose& pose, int32_t firstBone, int32_t boneCount,
                                 const sinew_skeleton& skeleton, float allowedError,
                                 const int32_t* sparseBoneArray = nullptr);

/// Moves each bone toward the composite: by weightNone where the mask is 0, by weightAll where it is 1 or absent.
void BlendCompositeIntoLocalPose(sinew_local_pose& basePose, float weightNone, float weightAll,
                                 const sinew_track_mask* mask, const sinew_local_pose& compositePose,
                                 const int32_t* sparseBoneArray = nullptr);

/// Walks one bone's ancestors, without a world pose. Of the sparse arrays only the reverse is read.
void GetWorldMatrixFromLocalPose(const sinew_skeleton& skeleton, int32_t boneIndex, const sinew_local_pose& pose,
                                 const float* offset4x4, float* result4x4, const int32_t* sparseBoneArray = nullptr,
                                 const int32_t* sparseBoneArrayReverse = nullptr);

/// The inverse of that matrix; false when it has none.
bool GetAttachmentOffset(const sinew_skeleton& skeleton, int32_t boneIndex, const sinew_local_pose& pose,
                         const float* offset4x4, float* result4x4, const int32_t* sparseBoneArray = nullptr,
                         const int32_t* sparseBoneArrayReverse = nullptr);

/// Undo BuildWorldPose for every bone below firstBone + boneCount; firstBone itself only has to be in range. The
/// second is much quicker, and right only where nothing is scaled or sheared.
void LocalPoseFromWorldPose(const sinew_skeleton* skeleton, sinew_local_pose* result, const sinew_world_pose& worldPose,
                            const float* offset4x4, int32_t firstBone, int32_t boneCount);
void LocalPoseFromWorldPoseNoScale(const sinew_skeleton* skeleton, sinew_local_pose* result,
                                   const sinew_world_pose& worldPose, const float* offset4x4, int32_t firstBone,
                                   int32_t boneCount);

}  // namespace sinew
