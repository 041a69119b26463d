#pragma once

/// Makes a skeleton from bones given in any order: parents come first, and bones are sorted by level-of-detail error,
/// which is estimated wherever the caller gives none. Indices are in the order of adding. Ending frees the builder,
/// even on failure, and leaves every name null for the caller to fill in. Bad indices are logged and ignored.

#include "sinew/skeleton/skeleton.h"

namespace sinew {

struct SkeletonBuilder;

SkeletonBuilder* BeginSkeleton(int32_t maxBoneCount);

void AddBone(SkeletonBuilder& builder, const float* localPosition, const float* localOrientation,
             const float* localScaleShear, const float* inverseWorld4x4);
void AddBoneWithWorldTransform(SkeletonBuilder& builder, const float* localPosition, const float* localOrientation,
                               const float* localScaleShear, const float* worldPosition, const float* worldOrientation,
                               const float* worldScaleShear);

void SetBoneParent(SkeletonBuilder& builder, int32_t boneIndex, int32_t parentIndex);
void SetBoneLODError(SkeletonBuilder& builder, int32_t boneIndex, float lodError);

size_t GetResultingSkeletonSize(const SkeletonBuilder& builder);

/// The remap array, if any, receives the final index of each bone. Free EndSkeleton's result with FreeMemoryBlock.
sinew_skeleton* EndSkeletonInPlace(SkeletonBuilder* builder, void* memory, int32_t* remap);
sinew_skeleton* EndSkeleton(SkeletonBuilder* builder, int32_t* remap);

}  // namespace sinew
