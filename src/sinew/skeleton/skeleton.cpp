#include "sinew/skeleton/skeleton.h"

#include "sinew/core/strings.h"

namespace sinew {
namespace {

template <class Matches>
bool FindBone(const sinew_skeleton* skeleton, int32_t& boneIndex, int32_t indexIfMissing, Matches matches) {
    const int32_t boneCount = skeleton ? skeleton->Bones.Count : 0;
    for (boneIndex = 0; boneIndex < boneCount; ++boneIndex) {
        if (matches(skeleton->Bones[boneIndex].Name)) return true;
    }
    boneIndex = indexIfMissing;
    return false;
}

template <class T>
struct Strided {
    T& operator[](int32_t index) const { return *reinterpret_cast<T*>(OffsetBytes(first, ptrdiff_t{stride} * index)); }

    T* first;
    int32_t stride;
};

}  // namespace

size_t AggregateSkeleton(AggrAllocator& aggr, int32_t boneCount, sinew_skeleton*& skeleton) {
    AggrAllocOffsetArrayPtr(aggr, AggrAllocPtr(aggr, skeleton), &sinew_skeleton::Bones, boneCount);
    return aggr.TotalSize;
}

sinew_skeleton* NewSkeleton(int32_t boneCount) {
    AggrAllocator aggr;
    SetAggrClearToZero(aggr);
    sinew_skeleton* skeleton;
    AggregateSkeleton(aggr, boneCount, skeleton);
    EndAggrAlloc(aggr);
    return skeleton;
}

bool SkeletonIsValid(const sinew_skeleton& skeleton) {
    for (int32_t index = 0; index < skeleton.Bones.Count; ++index) {
        const sinew_bone& bone = skeleton.Bones[index];
        if (!RequireNotNull(bone.Name, LogOrigin::Skeleton, "Bone.Name") ||
            !RequireRange(bone.ParentIndex, kNoParentBone, index - 1, LogOrigin::Skeleton, "Bone.ParentIndex")) {
            return false;
        }
    }
    return true;
}

bool FindBoneByName(const sinew_skeleton* skeleton, const char* name, int32_t& boneIndex) {
    return FindBone(skeleton, boneIndex, 0, [&](const char* bone) { return StringsAreEqualOrCallback(bone, name); });
}

bool FindBoneByNameLowercase(const sinew_skeleton* skeleton, const char* name, int32_t& boneIndex) {
    return FindBone(skeleton, boneIndex, 0,
                    [&](const char* bone) { return StringsAreEqualLowercaseOrCallback(bone, name); });
}

bool FindBoneByRule(const sinew_skeleton* skeleton, const char* name, const char* pattern, int32_t& boneIndex) {
    Vector<char> captured;
    return FindBone(skeleton, boneIndex, -1, [&](const char* bone) {
        captured.assign(StringLength(bone) + 1, '\0');
        return bone && WildCardMatch(bone, pattern, captured.data()) && StringsAreEqual(captured.data(), name);
    });
}

int32_t GetBoneCountForLOD(const sinew_skeleton* skeleton, float allowedError) {
    if (!RequireNotNull(skeleton, LogOrigin::Skeleton, "Skeleton != NULL")) return 0;
    if (allowedError == 0 || skeleton->LODType == NoSkeletonLOD) return skeleton->Bones.Count;

    const float leastAnimatedError = LODFade(allowedError).AllowedErrorEnd;
    int32_t count = 0;
    while (count < skeleton->Bones.Count && !(skeleton->Bones[count].LODError < leastAnimatedError)) ++count;
    return count;
}

void ComposeBoneWorldTransform(int32_t transformStride, const sinew_transform* transforms, int32_t parentStride,
                               const int32_t* parentIndices, int32_t boneIndex, sinew_transform& result) {
    const Strided<const sinew_transform> local{transforms, transformStride};
    const Strided<const int32_t> parent{parentIndices, parentStride};
    result = local[boneIndex];
    for (int32_t bone = parent[boneIndex]; bone != kNoParentBone; bone = parent[bone]) {
        PreMultiplyTransform(result, local[bone]);
    }
}

void ComposeTransformArrayToWorld(int32_t transformStride, const sinew_transform* transforms, int32_t parentStride,
                                  const int32_t* parentIndices, int32_t count, int32_t resultStride,
                                  sinew_transform* results) {
    const Strided<const sinew_transform> local{transforms, transformStride};
    const Strided<const int32_t> parent{parentIndices, parentStride};
    const Strided<sinew_transform> world{results, resultStride};
    for (int32_t bone = 0; bone < count; ++bone) {
        world[bone] = local[bone];
        if (parent[bone] != kNoParentBone) PreMultiplyTransform(world[bone], world[parent[bone]]);
    }
}

}  // namespace sinew
