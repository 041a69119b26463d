#include "sinew/playback/binding/retargeter.h"

#include <algorithm>
#include <map>

#include "sinew/math/matrix3x3.h"
#include "sinew/math/quaternion.h"
#include "sinew/mesh/model.h"
#include "sinew/playback/playback_lock.h"
#include "sinew/skeleton/local_pose.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Animation;

using ModelPair = std::pair<uintptr_t, uintptr_t>;

ModelPair KeyOf(const sinew_model* from, const sinew_model* to) {
    return {reinterpret_cast<uintptr_t>(from), reinterpret_cast<uintptr_t>(to)};
}

std::map<ModelPair, Retargeter*>& Cache() {
    static std::map<ModelPair, Retargeter*> cache;
    return cache;
}

Retargeter* NewRetargeter(const sinew_model& from, const sinew_model& to) {
    const Array<sinew_bone>& bones = to.Skeleton->Bones;
    AggrAllocator aggr;
    Retargeter* retargeter;
    const auto owner = AggrAllocPtr(aggr, retargeter);
    AggrAllocOffsetPtr(aggr, owner, &Retargeter::SourceIndices, bones.size());
    AggrAllocOffsetPtr(aggr, owner, &Retargeter::Transforms, bones.size());
    if (!EndAggrAlloc(aggr)) return nullptr;
    *retargeter = {&from, &to, bones.Count, 1, retargeter->SourceIndices, retargeter->Transforms};

    for (int32_t bone = 0; bone < bones.Count; ++bone) {
        int32_t source;
        const bool found = FindBoneByName(from.Skeleton, bones[bone].Name, source);
        retargeter->SourceIndices[bone] = found ? source : -1;
        retargeter->Transforms[bone] = bones[bone].Transform;
        if (!found) continue;

        const sinew_transform& sourceRest = from.Skeleton->Bones[source].Transform;
        PreMultiplyByInverseTransform(retargeter->Transforms[bone], sourceRest);
        // Positions are corrected by a plain sum, so the difference must be in the parent's space and not the bone's.
        VectorSubtract3(retargeter->Transforms[bone].Position, bones[bone].Transform.Position, sourceRest.Position);
    }
    return retargeter;
}

}  // namespace

Retargeter* AcquireRetargeter(const sinew_model* from, const sinew_model* to) {
    if (!RequireNotNull(from, kOrigin, "From") || !RequireNotNull(to, kOrigin, "To") ||
        !RequireNotNull(from->Skeleton, kOrigin, "From->Skeleton") ||
        !RequireNotNull(to->Skeleton, kOrigin, "To->Skeleton") ||
        !Require(!to->Skeleton->Bones.empty(), kOrigin, "To->Skeleton->BoneCount != 0") ||
        !Require(!from->Skeleton->Bones.empty(), kOrigin, "From->Skeleton->BoneCount != 0")) {
        return nullptr;
    }
    PlaybackLock lock;
    if (const auto found = Cache().find(KeyOf(from, to)); found != Cache().end()) {
        ++found->second->ReferenceCount;
        return found->second;
    }
    Retargeter* retargeter = NewRetargeter(*from, *to);
    if (retargeter) Cache().emplace(KeyOf(from, to), retargeter);
    return retargeter;
}

void ReleaseRetargeter(Retargeter* retargeter) {
    PlaybackLock lock;
    if (!retargeter || --retargeter->ReferenceCount > 0) return;
    Cache().erase(KeyOf(retargeter->From, retargeter->To));
    FreeMemoryBlock(retargeter);
}

void RetargetTransform(sinew_transform& result, const sinew_transform& source, const sinew_transform& correction) {
    sinew_transform retargeted = kIdentityTransform;
    retargeted.Flags = HasPosition | HasOrientation;
    VectorAdd3(retargeted.Position, source.Position, correction.Position);
    QuaternionMultiply(retargeted.Orientation, source.Orientation, correction.Orientation);

    if ((source.Flags | correction.Flags) & HasScaleShear) {
        sinew_transform scale = kIdentityTransform;
        scale.Flags = HasOrientation | HasScaleShear;
        QuaternionConjugate(scale.Orientation, correction.Orientation);
        MatrixCopy3x3(scale.ScaleShear, source.ScaleShear);
        PreMultiplyTransform(scale, correction);
        MatrixCopy3x3(retargeted.ScaleShear, scale.ScaleShear);
        retargeted.Flags |= HasScaleShear;
    }
    result = retargeted;
}

bool RetargetLocalPose(const sinew_local_pose& source, sinew_local_pose& dest, int32_t destBoneStart,
                       int32_t destBoneCount, const Retargeter& retargeter) {
    const int64_t end = int64_t{destBoneStart} + destBoneCount;
    const auto sourceHas = [&](int32_t bone) { return bone < source.Transforms.Count; };
    if (!Require(destBoneStart >= 0, kOrigin, "DestBoneStart >= 0") ||
        !Require(destBoneCount >= 0, kOrigin, "DestBoneCount >= 0") ||
        !Require(end <= dest.Transforms.Count, kOrigin, "DestBoneStart + DestBoneCount <= DestPose.BoneCount") ||
        !Require(end <= retargeter.BoneCount, kOrigin, "DestBoneStart + DestBoneCount <= Retargeter.BoneCount") ||
        !Require(std::all_of(retargeter.SourceIndices + destBoneStart, retargeter.SourceIndices + end, sourceHas),
                 kOrigin, "SourceIndex < SourcePose.BoneCount")) {
        return false;
    }
    for (int32_t bone = destBoneStart; bone < end; ++bone) {
        const int32_t sourceBone = retargeter.SourceIndices[bone];
        if (sourceBone < 0) {
            dest.Transforms[bone].Transform = retargeter.Transforms[bone];
        } else {
            RetargetTransform(dest.Transforms[bone].Transform, source.Transforms[sourceBone].Transform,
                              retargeter.Transforms[bone]);
        }
    }
    return true;
}

}  // namespace sinew
