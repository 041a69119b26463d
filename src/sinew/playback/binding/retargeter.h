#pragma once

/// Lets an animation made for one model drive another whose bones have the same names but other rest transforms.
/// Retargeters are shared by their pair of models, which must outlive them, and may be acquired on any thread.

#include <cstdint>

#include "sinew/math/transform.h"

namespace sinew {

struct sinew_local_pose;
struct sinew_model;

/// The arrays have an entry for each bone of To.
struct Retargeter {
    const sinew_model* From;
    const sinew_model* To;
    int32_t BoneCount;
    int32_t ReferenceCount;
    int32_t* SourceIndices;       // The bone of that name in From, or -1.
    sinew_transform* Transforms;  // From that bone's rest transform to this one's; without it, this one's itself.
};

/// Null when memory runs out, or, logged, when a model has no bones.
Retargeter* AcquireRetargeter(const sinew_model* from, const sinew_model* to);
void ReleaseRetargeter(Retargeter* retargeter);

/// The result may be the source.
void RetargetTransform(sinew_transform& result, const sinew_transform& source, const sinew_transform& correction);

/// Logs, changes nothing and gives false when a pose or the retargeter lacks a bone that the range needs.
bool RetargetLocalPose(const sinew_local_pose& source, sinew_local_pose& dest, int32_t destBoneStart,
                       int32_t destBoneCount, const Retargeter& retargeter);

}  // namespace sinew
