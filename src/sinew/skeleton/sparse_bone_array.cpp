#include "sinew/skeleton/sparse_bone_array.h"

#include <algorithm>

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::LocalPose;

/// Whether `to` maps back whatever `from` maps, the absent entries of a reverse array aside.
bool MapsBack(const int32_t* from, int32_t fromCount, LogFormat outOfRange, bool mayBeAbsent, const int32_t* to,
              int32_t toCount, LogFormat shouldBe) {
    for (int32_t index = 0; index < fromCount; ++index) {
        const int32_t target = from[index];
        if (mayBeAbsent && target == kNoSparseBone) continue;
        if (target < 0 || target >= toCount) {
            LogError(kOrigin, outOfRange, index);
            return false;
        }
        if (to[target] != index) {
            LogError(kOrigin, shouldBe, target, index);
            return false;
        }
    }
    return true;
}

}  // namespace

int32_t SparseBoneArrayCreateSingleBone(const sinew_skeleton& skeleton, int32_t boneIndex, int32_t* sparseBoneArray,
                                        int32_t* sparseBoneArrayReverse) {
    std::fill_n(sparseBoneArrayReverse, skeleton.Bones.Count, kNoSparseBone);
    return SparseBoneArrayAddBone(skeleton, boneIndex, 0, sparseBoneArray, sparseBoneArrayReverse);
}

int32_t SparseBoneArrayAddBone(const sinew_skeleton& skeleton, int32_t boneIndex, int32_t sparseBoneCount,
                               int32_t* sparseBoneArray, int32_t* sparseBoneArrayReverse) {
    if (boneIndex != kNoParentBone && !RequireIndex(boneIndex, skeleton.Bones.Count, kOrigin, "BoneIndex")) {
        return sparseBoneCount;
    }
    for (int32_t bone = boneIndex; bone != kNoParentBone && sparseBoneArrayReverse[bone] == kNoSparseBone;
         bone = skeleton.Bones[bone].ParentIndex) {
        int32_t place = sparseBoneCount++;
        for (; place > 0 && sparseBoneArray[place - 1] < bone; --place) {
            sparseBoneArray[place] = sparseBoneArray[place - 1];
            sparseBoneArrayReverse[sparseBoneArray[place]] = place;
        }
        sparseBoneArray[place] = bone;
        sparseBoneArrayReverse[bone] = place;
    }
    return sparseBoneCount;
}

void SparseBoneArrayExpand(const sinew_skeleton& skeleton, const sinew_local_pose& sparsePose, int32_t sparseBoneCount,
                           const int32_t*, const int32_t* sparseBoneArrayReverse, int32_t boneCount,
                           sinew_local_pose& fullPose) {
    if (!RequireRange(boneCount, 0, skeleton.Bones.Count, kOrigin, "BoneCount") ||
        !RequireRange(boneCount, 0, fullPose.Transforms.Count, kOrigin, "BoneCount") ||
        !RequireRange(sparseBoneCount, 0, sparsePose.Transforms.Count, kOrigin, "SparseBoneCount")) {
        return;
    }
    for (int32_t bone = 0; bone < boneCount; ++bone) {
        const int32_t entry = sparseBoneArrayReverse[bone];
        fullPose.Transforms[bone].Transform =
            entry == kNoSparseBone ? skeleton.Bones[bone].Transform : sparsePose.Transforms[entry].Transform;
    }
}

bool SparseBoneArrayIsValid(int32_t skeletonBoneCount, int32_t sparseBoneCount, const int32_t* sparseBoneArray,
                            const int32_t* sparseBoneArrayReverse) {
    return MapsBack(sparseBoneArray, sparseBoneCount, "SparseBoneArray[%i] is out of range", false,
                    sparseBoneArrayReverse, skeletonBoneCount, "SparseBoneArrayReverse[%i] should be %i") &&
           MapsBack(sparseBoneArrayReverse, skeletonBoneCount, "SparseBoneArrayReverse[%i] is out of range", true,
                    sparseBoneArray, sparseBoneCount, "SparseBoneArray[%i] should be %i");
}

}  // namespace sinew
