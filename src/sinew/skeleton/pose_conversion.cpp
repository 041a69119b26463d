// Between local poses and world matrices, other than by building a world pose.

#include "sinew/math/matrix3x3.h"
#include "sinew/math/matrix4x4.h"
#include "sinew/math/quaternion.h"
#include "sinew/skeleton/world_pose.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::LocalPose;

using Decomposition = void (*)(const float* position, const float* linear, sinew_transform& result);

void DecomposeRigid(const float* position, const float* rotation, sinew_transform& result) {
    result = kIdentityTransform;
    result.Flags = HasPosition | HasOrientation;
    VectorCopy3(result.Position, position);
    QuaternionFromMatrix3x3(result.Orientation, rotation);
    Normalize4(result.Orientation);
}

void DecomposeAffine(const float* position, const float* linear, sinew_transform& result) {
    constexpr float kTolerance = 1e-5f;
    float rotation[9], scaleShear[9];
    if (!PolarDecompose(linear, kTolerance, rotation, scaleShear)) {
        LogWarning(kOrigin, "Unable to accurately decompose MAX transform Q");
    }
    DecomposeRigid(position, rotation, result);
    MatrixCopy3x3(result.ScaleShear, scaleShear);
    UpdateTransformFlags(result);
}

void WorldToLocal(const sinew_skeleton* skeleton, sinew_local_pose* result, const sinew_world_pose& worldPose,
                  const float* offset4x4, int32_t firstBone, int32_t boneCount, Decomposition decompose) {
    const int64_t end = int64_t{firstBone} + boneCount;
    if (!RequireNotNull(result, kOrigin, "Result") || !RequireNotNull(skeleton, kOrigin, "Skeleton") ||
        !Require(firstBone >= 0, kOrigin, "FirstBone >= 0") || !Require(boneCount >= 0, kOrigin, "BoneCount >= 0") ||
        !Require(skeleton->Bones.Count >= end, kOrigin, "Skeleton->BoneCount >= FirstBone + BoneCount") ||
        !Require(result->Transforms.Count >= end, kOrigin, "GetLocalPoseBoneCount(*Result) >= FirstBone + BoneCount") ||
        !Require(worldPose.BoneCount >= end, kOrigin, "GetWorldPoseBoneCount(WorldPose) >= FirstBone + BoneCount")) {
        return;
    }
    const float* root = offset4x4 ? offset4x4 : kIdentity4x4;
    // Every bone below the end is converted: the first bone only bounds the checks above.
    for (int32_t bone = static_cast<int32_t>(end) - 1; bone >= 0; --bone) {
        const int32_t parent = skeleton->Bones[bone].ParentIndex;
        float inverseParent[16], local[16], linear[9];
        MatrixCopy4x4(inverseParent, kIdentity4x4);  // Stands in if the parent is singular.
        MatrixInvert4x3(inverseParent, parent == kNoParentBone ? root : worldPose.World(parent));
        MatrixMultiply4x3(local, worldPose.World(bone), inverseParent);
        GetLinearPart4x3(linear, local);
        decompose(local + 12, linear, result->Transforms[bone].Transform);
    }
}

bool WalkToRoot(const sinew_skeleton& skeleton, int32_t boneIndex, const sinew_local_pose& pose, const float* offset4x4,
                float* result4x4, const int32_t* reverse) {
    if (boneIndex != kNoParentBone && !RequireIndex(boneIndex, skeleton.Bones.Count, kOrigin, "BoneIndex")) {
        return false;
    }
    MatrixCopy4x4(result4x4, kIdentity4x4);
    for (int32_t bone = boneIndex; bone != kNoParentBone; bone = skeleton.Bones[bone].ParentIndex) {
        const int32_t entry = reverse ? reverse[bone] : bone;
        const char* entryName = reverse ? "SparseBoneArrayReverse[BoneIndex]" : "BoneIndex";
        if (!RequireIndex(entry, pose.Transforms.Count, kOrigin, entryName)) return false;
        float local[16];
        BuildCompositeTransform4x4(pose.Transforms[entry].Transform, local);
        MatrixMultiply4x3(result4x4, result4x4, local);
    }
    if (offset4x4) MatrixMultiply4x3(result4x4, result4x4, offset4x4);
    return true;
}

}  // namespace

void GetWorldMatrixFromLocalPose(const sinew_skeleton& skeleton, int32_t boneIndex, const sinew_local_pose& pose,
                                 const float* offset4x4, float* result4x4, const int32_t*,
                                 const int32_t* sparseBoneArrayReverse) {
    WalkToRoot(skeleton, boneIndex, pose, offset4x4, result4x4, sparseBoneArrayReverse);
}

bool GetAttachmentOffset(const sinew_skeleton& skeleton, int32_t boneIndex, const sinew_local_pose& pose,
                         const float* offset4x4, float* result4x4, const int32_t*,
                         const int32_t* sparseBoneArrayReverse) {
    float world[16];
    return WalkToRoot(skeleton, boneIndex, pose, offset4x4, world, sparseBoneArrayReverse) &&
           MatrixInvert4x3(result4x4, world);
}

void LocalPoseFromWorldPose(const sinew_skeleton* skeleton, sinew_local_pose* result, const sinew_world_pose& worldPose,
                            const float* offset4x4, int32_t firstBone, int32_t boneCount) {
    WorldToLocal(skeleton, result, worldPose, offset4x4, firstBone, boneCount, DecomposeAffine);
}

void LocalPoseFromWorldPoseNoScale(const sinew_skeleton* skeleton, sinew_local_pose* result,
                                   const sinew_world_pose& worldPose, const float* offset4x4, int32_t firstBone,
                                   int32_t boneCount) {
    WorldToLocal(skeleton, result, worldPose, offset4x4, firstBone, boneCount, DecomposeRigid);
}

}  // namespace sinew
