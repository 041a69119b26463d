#pragma once

/// The bone hierarchy of a model. Parents come before their children, which everything that poses a skeleton relies
/// on; SkeletonIsValid checks it for skeletons that come from outside.

#include "sinew/core/aggr_allocator.h"
#include "sinew/math/transform.h"
#include "sinew/types/type_table.h"

namespace sinew {

inline constexpr int32_t kNoParentBone = -1;

struct sinew_bone {
    StringPtr Name;
    int32_t ParentIndex;
    sinew_transform Transform;        // At rest, relative to the parent.
    float InverseWorldTransform[16];  // Of the rest pose.
    float LODError;                   // The largest error that not animating this bone can cause.
    Variant ExtendedData;
};

inline constexpr TypeDefinition BoneType[] = {
    member::String("Name"),
    member::Int32("ParentIndex"),
    member::Transform("Transform"),
    member::Real32("InverseWorldTransform", 16),
    member::Real32("LODError"),
    member::Variant("ExtendedData"),
    member::End(),
};
static_assert(Describes<sinew_bone>(BoneType));

/// Any value but NoSkeletonLOD promises that the bones are sorted by decreasing LODError.
enum sinew_skeleton_lod_type : int32_t { NoSkeletonLOD, EstimatedLOD, MeasuredLOD };

struct sinew_skeleton {
    StringPtr Name;
    Array<sinew_bone> Bones;
    int32_t LODType;
};

inline constexpr TypeDefinition SkeletonType[] = {
    member::String("Name"),
    member::Array("Bones", BoneType),
    member::Int32("LODType"),
    member::End(),
};
static_assert(Describes<sinew_skeleton>(SkeletonType));

/// Zeroed, in one block; free it with FreeMemoryBlock.
sinew_skeleton* NewSkeleton(int32_t boneCount);

/// Gives the plan's size so far.
size_t AggregateSkeleton(AggrAllocator& aggr, int32_t boneCount, sinew_skeleton*& skeleton);

/// Logs the first fault: a bone without a name, or one that does not come after its parent.
bool SkeletonIsValid(const sinew_skeleton& skeleton);

/// These find the first match, and otherwise give false and the index 0.
bool FindBoneByName(const sinew_skeleton* skeleton, const char* name, int32_t& boneIndex);
bool FindBoneByNameLowercase(const sinew_skeleton* skeleton, const char* name, int32_t& boneIndex);

/// Finds the first bone of whose name the pattern's wild cards capture exactly `name`; otherwise the index is -1.
bool FindBoneByRule(const sinew_skeleton* skeleton, const char* name, const char* pattern, int32_t& boneIndex);

/// Where the band below begins, as a fraction of the allowed error from 0 to 1: one setting for the library, 0.8 at
/// first.
float GetLODFadeStartFraction();
void SetLODFadeStartFraction(float fraction);

/// The band below an allowed error in which bones fade to rest, so that none snaps as the error grows.
struct LODFade {
    explicit LODFade(float allowedError)
        : AllowedError(allowedError),
          AllowedErrorEnd(allowedError > 0 ? GetLODFadeStartFraction() * allowedError : 0),
          AllowedErrorScaler(allowedError > 0 ? 1 / (allowedError - AllowedErrorEnd) : 0) {}

    /// At most 0 for a bone that is fully animated, at least 1 for one that is at rest.
    float RestFraction(float boneError) const { return (AllowedError - boneError) * AllowedErrorScaler; }

    float AllowedError;
    float AllowedErrorEnd;
    float AllowedErrorScaler;
};

inline void ComputeLODFadeRange(float allowedError, float& fadeStart, float& fadeScale) {
    const LODFade fade(allowedError);
    fadeStart = fade.AllowedErrorEnd;
    fadeScale = fade.AllowedErrorScaler;
}

/// How many leading bones need animating.
int32_t GetBoneCountForLOD(const sinew_skeleton* skeleton, float allowedError);

/// Strides are in bytes, so that these work on bones, pose entries and plain arrays alike.
void ComposeBoneWorldTransform(int32_t transformStride, const sinew_transform* transforms, int32_t parentStride,
                               const int32_t* parentIndices, int32_t boneIndex, sinew_transform& result);

/// The results may be the transforms themselves.
void ComposeTransformArrayToWorld(int32_t transformStride, const sinew_transform* transforms, int32_t parentStride,
                                  const int32_t* parentIndices, int32_t count, int32_t resultStride,
                                  sinew_transform* results);

}  // namespace sinew
