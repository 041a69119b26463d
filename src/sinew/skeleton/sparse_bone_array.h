#pragma once

/// A pose may hold just some chains of a skeleton. The sparse array gives the bone of each entry, highest index first;
/// its reverse gives the entry of each bone. The caller owns both, each with room for all of the skeleton's bones.

#include "sinew/skeleton/local_pose.h"

namespace sinew {

/// What the reverse array holds for a bone that the pose leaves out.
inline constexpr int32_t kNoSparseBone = -1;

/// Both take in the bone with all its ancestors, and give the number of entries.
int32_t SparseBoneArrayCreateSingleBone(const sinew_skeleton& skeleton, int32_t boneIndex, int32_t* sparseBoneArray,
                                        int32_t* sparseBoneArrayReverse);
int32_t SparseBoneArrayAddBone(const sinew_skeleton& skeleton, int32_t boneIndex, int32_t sparseBoneCount,
                               int32_t* sparseBoneArray, int32_t* sparseBoneArrayReverse);

/// Bones that the sparse pose leaves out are put at rest.
void SparseBoneArrayExpand(const sinew_skeleton& skeleton, const sinew_local_pose& sparsePose, int32_t sparseBoneCount,
                           const int32_t* sparseBoneArray, const int32_t* sparseBoneArrayReverse, int32_t boneCount,
                           sinew_local_pose& fullPose);

/// Logs the first place where the two arrays disagree.
bool SparseBoneArrayIsValid(int32_t skeletonBoneCount, int32_t sparseBoneCount, const int32_t* sparseBoneArray,
                            const int32_t* sparseBoneArrayReverse);

}  // namespace sinew
