#pragma once

/// The world matrix of each bone and, optionally, its composite: the matrix that carries a vertex from the bind pose
/// to the posed bone. A pose is one block that the caller frees. Building a range of bones reads the bones before it
/// as they stand; a null offset is the identity. Given a bad range, an operation logs an error and changes nothing.

#include "sinew/skeleton/local_pose.h"

namespace sinew {

/// Both buffers hold sixteen floats for each bone and are aligned to 16 bytes.
struct sinew_world_pose {
    int32_t BoneCount;
    float* WorldTransformBuffer;
    float* CompositeTransformBuffer;  // Null in a pose without composites.

    /// Unchecked.
    float* World(int32_t bone) const { return WorldTransformBuffer + ptrdiff_t{16} * bone; }
    float* Composite(int32_t bone) const { return CompositeTransformBuffer + ptrdiff_t{16} * bone; }
};

size_t GetResultingWorldPoseSize(int32_t boneCount, bool noComposite);
sinew_world_pose* NewWorldPoseInPlace(int32_t boneCount, bool noComposite, void* memory);
sinew_world_pose* NewWorldPose(int32_t boneCount);
sinew_world_pose* NewWorldPoseNoComposite(int32_t boneCount);
void FreeWorldPose(sinew_world_pose* pose);

inline int32_t GetWorldPoseBoneCount(const sinew_world_pose& pose) {
    return pose.BoneCount;
}

inline float* GetWorldPose4x4Array(const sinew_world_pose& pose) {
    return pose.WorldTransformBuffer;
}

inline float* GetWorldPoseComposite4x4Array(const sinew_world_pose& pose) {
    return pose.CompositeTransformBuffer;
}

/// Null for a bone or a buffer that the pose does not have.
float* GetWorldPose4x4(const sinew_world_pose& pose, int32_t boneIndex);
float* GetWorldPoseComposite4x4(const sinew_world_pose& pose, int32_t boneIndex);

void BuildWorldPose(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount,
                    const sinew_local_pose& localPose, const float* offset4x4, sinew_world_pose& result);

/// Bones after the valid local ones are at rest relative to their parents.
void BuildWorldPoseLOD(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount,
                       int32_t firstValidLocalBone, int32_t validLocalBoneCount, const sinew_local_pose& localPose,
                       const float* offset4x4, sinew_world_pose& result);

/// Of the sparse arrays only the reverse is read.
void BuildWorldPoseSparse(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount,
                          const int32_t* sparseBoneArray, const int32_t* sparseBoneArrayReverse,
                          const sinew_local_pose& localPose, const float* offset4x4, sinew_world_pose& result);

void BuildRestWorldPose(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount, const float* offset4x4,
                        sinew_world_pose& result);

/// Rebuilds a bone and its descendants, marking them with a new pass of the local pose.
void UpdateWorldPoseChildren(const sinew_skeleton& skeleton, int32_t parentBone, sinew_local_pose& localPose,
                             const float* offset4x4, sinew_world_pose& result);

void BuildWorldPoseComposites(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount,
                              sinew_world_pose& result);

/// The buffer is indexed by bone and must be aligned to 16 bytes. A transposed composite is three rows of four floats.
void BuildCompositeBuffer(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount,
                          const sinew_world_pose& pose, float* compositeBuffer);
void BuildCompositeBufferTransposed(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount,
                                    const sinew_world_pose& pose, float* compositeBuffer);

/// The same with one slot for each index.
void BuildIndexedCompositeBuffer(const sinew_skeleton& skeleton, const sinew_world_pose& pose, const int32_t* indices,
                                 int32_t indexCount, float* compositeBuffer);
void BuildIndexedCompositeBufferTransposed(const sinew_skeleton& skeleton, const sinew_world_pose& pose,
                                           const int32_t* indices, int32_t indexCount, float* compositeBuffer);

}  // namespace sinew
