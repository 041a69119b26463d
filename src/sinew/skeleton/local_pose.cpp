#include "sinew/skeleton/local_pose.h"

#include <algorithm>

#include "sinew/math/matrix3x3.h"
#include "sinew/skeleton/track_mask.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::LocalPose;
constexpr int32_t kPoseAlignment = 16;

using Entry = sinew_local_pose_transform;

bool RequireBoneRange(int32_t firstBone, int32_t boneCount, int32_t available) {
    return RequireIndex(firstBone, available, kOrigin, "FirstBone") &&
           RequireRange(firstBone + boneCount, 0, available, kOrigin, "FirstBone + BoneCount");
}

void PutAtRest(Entry& entry, const sinew_bone& bone) {
    entry.Weight = 1;
    entry.Count = 1;
    entry.Transform = bone.Transform;
}

bool NeedsNegating(QuaternionMode mode, const float* orientation, const float* rest, const float* accumulated) {
    switch (mode) {
    case QuaternionMode::Inverted: return true;
    case QuaternionMode::NearRest: return VectorInnerProduct4(orientation, rest) < 0;
    case QuaternionMode::NearAccumulated: return VectorInnerProduct4(orientation, accumulated) < 0;
    default: return false;
    }
}

void Normalize(Entry& entry) {
    sinew_transform& sum = entry.Transform;
    if (entry.Count != 1 || entry.Weight != 1) {
        const float scale = 1 / entry.Weight;
        VectorScale3(sum.Position, scale);
        MatrixScale3x3(sum.ScaleShear, scale);
    }
    const float square = VectorInnerProduct4(sum.Orientation, sum.Orientation);
    if (square >= 0.9f && square <= 1.1f) {
        // Two Newton steps from 1 toward the inverse square root.
        const float step = 3 - square;
        VectorScale4(sum.Orientation, step * (12 - square * step * step) * 0.0625f);
    } else {
        Normalize4(sum.Orientation);
    }
}

void BlendTransform(sinew_transform& base, float t, const sinew_transform& other) {
    base.Flags |= other.Flags;
    if (base.Flags & HasPosition) ScaleVectorPlusScaleVector3(base.Position, t, other.Position, 1 - t, base.Position);
    if (base.Flags & HasOrientation) {
        const float nearT = VectorInnerProduct4(other.Orientation, base.Orientation) < 0 ? -t : t;
        ScaleVectorPlusScaleVector4(base.Orientation, nearT, other.Orientation, 1 - t, base.Orientation);
        NormalizeOrZero4(base.Orientation);
    }
    if (base.Flags & HasScaleShear) {
        ScaleMatrixPlusScaledMatrix(base.ScaleShear, 1 - t, base.ScaleShear, t, other.ScaleShear);
    }
}

}  // namespace

void AggregateLocalPose(AggrAllocator& aggr, int32_t boneCount, sinew_local_pose*& pose) {
    SetAggrAlignment(aggr, kPoseAlignment);
    AggrAllocOffsetArrayPtr(aggr, AggrAllocPtr(aggr, pose), &sinew_local_pose::Transforms, boneCount);
}

void InitializeLocalPose(sinew_local_pose& pose) {
    pose = {pose.Transforms, kDefaultLocalPoseFillThreshold, 0, nullptr};
    std::fill(pose.Transforms.begin(), pose.Transforms.end(), Entry{});
}

size_t GetResultingLocalPoseSize(int32_t boneCount) {
    AggrAllocator aggr;
    sinew_local_pose* pose;
    AggregateLocalPose(aggr, boneCount, pose);
    return EndAggregateSize_(aggr);
}

sinew_local_pose* NewLocalPoseInPlace(int32_t boneCount, void* memory) {
    if (!Require(reinterpret_cast<uintptr_t>(memory) % kPoseAlignment == 0, kOrigin, "IS_ALIGNED_16(Memory)")) {
        return nullptr;
    }
    AggrAllocator aggr;
    sinew_local_pose* pose;
    AggregateLocalPose(aggr, boneCount, pose);
    if (EndAggrPlacement(aggr, memory)) InitializeLocalPose(*pose);
    return pose;
}

sinew_local_pose* NewLocalPose(int32_t boneCount) {
    AggrAllocator aggr;
    sinew_local_pose* pose;
    AggregateLocalPose(aggr, boneCount, pose);
    if (EndAggrAlloc(aggr)) InitializeLocalPose(*pose);
    return pose;
}

void FreeLocalPose(sinew_local_pose* pose) {
    FreeMemoryBlock(pose);
}

sinew_transform* GetLocalPoseTransform(const sinew_local_pose& pose, int32_t boneIndex) {
    if (!RequireIndex(boneIndex, pose.Transforms.Count, kOrigin, "BoneIndex")) return nullptr;
    return &pose.Transforms[boneIndex].Transform;
}

void BuildRestLocalPose(const sinew_skeleton& skeleton, int32_t firstBone, int32_t boneCount, sinew_local_pose& pose) {
    if (!RequireBoneRange(firstBone, boneCount, std::min(pose.Transforms.Count, skeleton.Bones.Count))) return;
    for (int32_t bone = firstBone; bone < firstBone + boneCount; ++bone) {
        PutAtRest(pose.Transforms[bone], skeleton.Bones[bone]);
    }
}

void CopyLocalPose(const sinew_local_pose& source, sinew_local_pose& dest) {
    if (!Require(dest.Transforms.Count >= source.Transforms.Count, kOrigin, "Dst.BoneCount >= Src.BoneCount")) return;
    CopyLocalPoseBones(source, dest, source.Transforms.Count);
}

void CopyLocalPoseBones(const sinew_local_pose& source, sinew_local_pose& dest, int32_t boneCount) {
    if (!Require(boneCount >= 0, kOrigin, "BoneCount >= 0") ||
        !Require(dest.Transforms.Count >= boneCount, kOrigin, "Dst.BoneCount >= BoneCount") ||
        !Require(source.Transforms.Count >= boneCount, kOrigin, "Src.BoneCount >= BoneCount") || &source == &dest) {
        return;
    }
    std::copy_n(source.Transforms.begin(), boneCount, dest.Transforms.begin());
    dest.FillThreshold = source.FillThreshold;
    dest.TraversalID = source.TraversalID;
    for (Entry& entry : dest.Transforms) entry.TraversalID = dest.TraversalID;
}

void AccumulateLocalTransform(sinew_local_pose& pose, int32_t localPoseBoneIndex, int32_t skeletonBoneIndex,
                              float weight, const sinew_skeleton& skeleton, QuaternionMode mode,
                              const sinew_transform& transform) {
    Entry& entry = pose.Transforms[localPoseBoneIndex];
    sinew_transform& sum = entry.Transform;
    const bool isFirst = entry.TraversalID != pose.TraversalID;
    const float* rest = skeleton.Bones[skeletonBoneIndex].Transform.Orientation;
    const bool negate = NeedsNegating(mode, transform.Orientation, rest, isFirst ? rest : sum.Orientation);
    const float orientationWeight = negate ? -weight : weight;

    if (isFirst) {
        entry = {weight, 1, transform, pose.TraversalID};
        if (orientationWeight != 1) VectorScale4(sum.Orientation, orientationWeight);
        if (weight != 1) {
            VectorScale3(sum.Position, weight);
            MatrixScale3x3(sum.ScaleShear, weight);
        }
        return;
    }
    sum.Flags |= transform.Flags;
    ScaleVectorAdd3(sum.Position, weight, transform.Position);
    ScaleVectorPlusScaleVector4(sum.Orientation, 1, sum.Orientation, orientationWeight, transform.Orientation);
    MatrixAddScaled3x3(sum.ScaleShear, weight, transform.ScaleShear);
    entry.Weight += weight;
    ++entry.Count;
}

void EndLocalPoseAccumulation(sinew_local_pose& pose, int32_t firstBone, int32_t boneCount,
                              const sinew_skeleton& skeleton, const int32_t* sparseBoneArray) {
    EndLocalPoseAccumulationLOD(pose, firstBone, boneCount, skeleton, 0, sparseBoneArray);
}

void EndLocalPoseAccumulationLOD(sinew_local_pose& pose, int32_t firstBone, int32_t boneCount,
                                 const sinew_skeleton& skeleton, float allowedError, const int32_t* sparseBoneArray) {
    constexpr float kAsGoodAsRest = 0.99f;
    if (!RequireBoneRange(firstBone, boneCount, std::min(pose.Transforms.Count, skeleton.Bones.Count))) return;

    const LODFade fade(skeleton.LODType == NoSkeletonLOD ? 0 : allowedError);
    for (int32_t index = firstBone; index < firstBone + boneCount; ++index) {
        const int32_t boneIndex = sparseBoneArray ? sparseBoneArray[index] : index;
        const sinew_bone& bone = skeleton.Bones[boneIndex];
        Entry& entry = pose.Transforms[index];
        if (entry.TraversalID != pose.TraversalID) {
            entry.Transform = bone.Transform;
            continue;
        }
        const auto addRest = [&](float weight, QuaternionMode mode) {
            AccumulateLocalTransform(pose, index, boneIndex, weight, skeleton, mode, bone.Transform);
        };
        if (entry.Weight < pose.FillThreshold) {
            addRest(pose.FillThreshold - entry.Weight, QuaternionMode::NearAccumulated);
        }
        const float restFraction = fade.RestFraction(bone.LODError);
        if (restFraction >= kAsGoodAsRest) {
            PutAtRest(entry, bone);
        } else if (restFraction > 0) {
            addRest(restFraction * entry.Weight / (1 - restFraction), QuaternionMode::NearAccumulated);
        }
        Normalize(entry);
    }
}

void BlendCompositeIntoLocalPose(sinew_local_pose& basePose, float weightNone, float weightAll,
                                 const sinew_track_mask* mask, const sinew_local_pose& compositePose,
                                 const int32_t* sparseBoneArray) {
    constexpr float kNegligible = 0.001f;
    constexpr float kAsGoodAsAll = 0.999f;
    const int32_t boneCount = basePose.Transforms.Count;
    if (!Require(compositePose.Transforms.Count == boneCount, kOrigin,
                 "GetLocalPoseBoneCount(CompositePose) == BoneCount")) {
        return;
    }

    const float low = mask ? weightNone : weightAll;
    const bool isUniform = !mask || std::abs(weightAll - low) < kNegligible;
    if (isUniform && low < kNegligible) return;
    if (isUniform && low > kAsGoodAsAll) return CopyLocalPose(compositePose, basePose);

    for (int32_t index = 0; index < boneCount; ++index) {
        const int32_t bone = sparseBoneArray ? sparseBoneArray[index] : index;
        const float t = isUniform ? weightAll : GetTrackMaskBoneWeight(*mask, bone) * (weightAll - low) + low;
        BlendTransform(basePose.Transforms[index].Transform, t, compositePose.Transforms[index].Transform);
    }
}

}  // namespace sinew
