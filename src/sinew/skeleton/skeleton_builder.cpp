#include "sinew/skeleton/skeleton_builder.h"

#include <algorithm>
#include <span>

#include "sinew/math/matrix4x4.h"
#include "sinew/math/vector.h"

namespace sinew {

struct SkeletonBuilder {
    int32_t maxBoneCount = 0;
    int32_t boneCount = 0;
    Owned<sinew_bone[]> bones;  // Parents are builder indices until the end.
};

namespace {

constexpr LogOrigin kOrigin = LogOrigin::Skeleton;
constexpr float kUnsetLODError = -1;

using Bones = std::span<sinew_bone>;

bool RequireInDomain(int32_t index, int32_t count, const char* what) {
    const bool inside = index >= 0 && index < count;
    if (!inside) LogError(kOrigin, "%s index (%d) is out of specified bone domain (%d)", what, index, count);
    return inside;
}

/// Afterwards every chain of parents ends at a root.
void CutBrokenChains(Bones bones) {
    const auto count = static_cast<int32_t>(bones.size());
    for (sinew_bone& bone : bones) {
        if (bone.ParentIndex != kNoParentBone && !RequireInDomain(bone.ParentIndex, count, "SetBoneParent parent")) {
            bone.ParentIndex = kNoParentBone;
        }
    }
    for (int32_t bone = 0; bone < count; ++bone) {
        int32_t ancestor = bones[bone].ParentIndex;
        for (int32_t step = 0; step < count && ancestor != kNoParentBone && ancestor != bone; ++step) {
            ancestor = bones[ancestor].ParentIndex;
        }
        if (ancestor != bone) continue;
        LogError(kOrigin, "Circular parenting chain located at bone %d", bone);
        bones[bone].ParentIndex = kNoParentBone;
    }
}

/// For each bone, the longest offset of a descendant from its own parent, as scaled on the way up.
Vector<float> MeasureReach(Bones bones) {
    Vector<float> reach(bones.size(), kUnsetLODError);
    for (const sinew_bone& bone : bones) {
        float offset[3];
        VectorCopy3(offset, bone.Transform.Position);
        for (int32_t ancestor = bone.ParentIndex; ancestor != kNoParentBone; ancestor = bones[ancestor].ParentIndex) {
            reach[ancestor] = std::max(reach[ancestor], VectorLength3(offset));
            TransformVectorInPlace(offset, bones[ancestor].Transform);
        }
    }
    return reach;
}

/// Leaves no bone with a larger error than its parent.
sinew_skeleton_lod_type EstimateLODErrors(Bones bones) {
    sinew_skeleton_lod_type lodType = EstimatedLOD;
    const Vector<float> reach = MeasureReach(bones);
    for (size_t index = 0; index < bones.size(); ++index) {
        if (bones[index].LODError >= 0) {
            lodType = MeasuredLOD;
        } else {
            bones[index].LODError = reach[index];
        }
    }
    for (sinew_bone& bone : bones) {
        if (bone.LODError < 0 && bone.ParentIndex == kNoParentBone) {
            lodType = NoSkeletonLOD;
        } else if (bone.LODError < 0) {
            bone.LODError = bones[bone.ParentIndex].LODError / 2;
        }
        for (int32_t ancestor = bone.ParentIndex; ancestor != kNoParentBone; ancestor = bones[ancestor].ParentIndex) {
            bones[ancestor].LODError = std::max(bones[ancestor].LODError, bone.LODError);
        }
    }
    return lodType;
}

/// Builder indices by decreasing error; among equals, roots first and parents before their children.
Vector<int32_t> FinalOrder(Bones bones) {
    Vector<int32_t> order;
    Vector<bool> listed(bones.size());
    const auto listWithAncestors = [&](int32_t bone) {
        const size_t start = order.size();
        for (; bone != kNoParentBone && !listed[bone]; bone = bones[bone].ParentIndex) {
            order.push_back(bone);
            listed[bone] = true;
        }
        std::reverse(order.begin() + start, order.end());
    };
    for (int32_t bone = 0; bone < std::ssize(bones); ++bone) {
        if (bones[bone].ParentIndex == kNoParentBone) listWithAncestors(bone);
    }
    for (int32_t bone = 0; bone < std::ssize(bones); ++bone) listWithAncestors(bone);
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return bones[a].LODError > bones[b].LODError; });
    return order;
}

}  // namespace

SkeletonBuilder* BeginSkeleton(int32_t maxBoneCount) {
    Owned<SkeletonBuilder> builder(New<SkeletonBuilder>());
    if (!builder) return nullptr;
    builder->maxBoneCount = maxBoneCount;
    builder->bones.reset(AllocateArray<sinew_bone>(maxBoneCount));
    return builder->bones ? builder.release() : nullptr;
}

void AddBone(SkeletonBuilder& builder, const float* localPosition, const float* localOrientation,
             const float* localScaleShear, const float* inverseWorld4x4) {
    if (builder.boneCount == builder.maxBoneCount) {
        return LogError(kOrigin, "AddBone called after all allotted bones were already used");
    }
    sinew_bone& bone = builder.bones[builder.boneCount++];
    bone = {.ParentIndex = kNoParentBone, .LODError = kUnsetLODError};
    SetTransformWithIdentityCheck(bone.Transform, localPosition, localOrientation, localScaleShear);
    MatrixCopy4x4(bone.InverseWorldTransform, inverseWorld4x4);
}

void AddBoneWithWorldTransform(SkeletonBuilder& builder, const float* localPosition, const float* localOrientation,
                               const float* localScaleShear, const float* worldPosition, const float* worldOrientation,
                               const float* worldScaleShear) {
    sinew_transform world;
    SetTransformWithIdentityCheck(world, worldPosition, worldOrientation, worldScaleShear);
    float matrix[16], inverse[16];
    BuildCompositeTransform4x4(world, matrix);
    MatrixCopy4x4(inverse, kIdentity4x4);  // Stands in if the world transform is singular.
    MatrixInvert4x3(inverse, matrix);
    AddBone(builder, localPosition, localOrientation, localScaleShear, inverse);
}

void SetBoneParent(SkeletonBuilder& builder, int32_t boneIndex, int32_t parentIndex) {
    if (RequireInDomain(boneIndex, builder.maxBoneCount, "SetBoneParent bone") &&
        (parentIndex == kNoParentBone || RequireInDomain(parentIndex, builder.maxBoneCount, "SetBoneParent parent"))) {
        builder.bones[boneIndex].ParentIndex = parentIndex;
    }
}

void SetBoneLODError(SkeletonBuilder& builder, int32_t boneIndex, float lodError) {
    if (RequireInDomain(boneIndex, builder.maxBoneCount, "SetBoneLODError bone")) {
        builder.bones[boneIndex].LODError = lodError;
    }
}

size_t GetResultingSkeletonSize(const SkeletonBuilder& builder) {
    AggrAllocator aggr;
    sinew_skeleton* skeleton;
    AggregateSkeleton(aggr, builder.boneCount, skeleton);
    return EndAggregateSize_(aggr);
}

sinew_skeleton* EndSkeletonInPlace(SkeletonBuilder* builder, void* memory, int32_t* remap) {
    const Owned<SkeletonBuilder> owner(builder);
    if (!builder) return nullptr;
    AggrAllocator aggr;
    sinew_skeleton* skeleton;
    AggregateSkeleton(aggr, builder->boneCount, skeleton);
    if (!EndAggrPlacement(aggr, memory)) return nullptr;

    const Bones bones(builder->bones.get(), builder->boneCount);
    CutBrokenChains(bones);
    skeleton->Name = nullptr;
    skeleton->LODType = EstimateLODErrors(bones);

    const Vector<int32_t> order = FinalOrder(bones);
    Vector<int32_t> finalIndex(bones.size());
    for (int32_t index = 0; index < builder->boneCount; ++index) {
        sinew_bone& bone = skeleton->Bones[index] = bones[order[index]];
        finalIndex[order[index]] = index;
        if (bone.ParentIndex != kNoParentBone) bone.ParentIndex = finalIndex[bone.ParentIndex];
    }
    if (remap) std::copy(finalIndex.begin(), finalIndex.end(), remap);
    return skeleton;
}

sinew_skeleton* EndSkeleton(SkeletonBuilder* builder, int32_t* remap) {
    return builder ? EndSkeletonInPlace(builder, Allocate(GetResultingSkeletonSize(*builder)), remap) : nullptr;
}

}  // namespace sinew
