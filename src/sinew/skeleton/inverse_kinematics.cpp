#include "sinew/skeleton/inverse_kinematics.h"

#include <cmath>

#include "sinew/core/log.h"
#include "sinew/math/matrix4x4.h"
#include "sinew/math/quaternion.h"
#include "sinew/skeleton/bone_matrices.h"
#include "sinew/skeleton/local_pose.h"
#include "sinew/skeleton/skeleton.h"
#include "sinew/skeleton/world_pose.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::IK;

const float* PositionOf(const sinew_world_pose& pose, int32_t bone) {
    return pose.World(bone) + 12;
}

/// Turns the joint so that `moving` heads where `target` lies, as seen from the joint. Both are world positions.
void AlignJoint(int32_t joint, const float* target, const float* moving, sinew_local_pose& localPose,
                const sinew_world_pose& worldPose) {
    const float* world = worldPose.World(joint);
    float a[3], b[3];
    VectorSubtract3(a, target, world + 12);
    VectorSubtract3(b, moving, world + 12);
    TransformByMatrixRows(a, 0, world);
    TransformByMatrixRows(b, 0, world);
    // The half-way vector turns b onto a only when they are equally long, which a chain's joints seldom are.
    NormalizeOrZero3(a);
    NormalizeOrZero3(b);
    if (VectorLengthSquared3(a) == 0 || VectorLengthSquared3(b) == 0) return;  // Too short to point anywhere.
    float half[3];
    ScaleVectorPlusScaleVector3(half, 0.5f, a, 0.5f, b);
    if (VectorLengthSquared3(half) == 0) return;  // Opposite: no one axis to turn about.

    float q[4];
    VectorCrossProduct3(q, half, a);
    q[3] = VectorInnerProduct3(half, a);
    NormalizeOrZero4(q);
    sinew_transform& transform = localPose.Transforms[joint].Transform;
    transform.Flags |= HasOrientation;
    QuaternionMultiply(transform.Orientation, transform.Orientation, q);
}

const float* ParentMatrix(const sinew_skeleton& skeleton, int32_t bone, const float* offset4x4,
                          const sinew_world_pose& worldPose) {
    const int32_t parent = skeleton.Bones[bone].ParentIndex;
    if (parent != kNoParentBone) return worldPose.World(parent);
    return offset4x4 ? offset4x4 : kIdentity4x4;
}

void RebuildBone(const sinew_skeleton& skeleton, int32_t bone, const float* offset4x4,
                 const sinew_local_pose& localPose, sinew_world_pose& worldPose) {
    ComposeTransformWithParent(localPose.Transforms[bone].Transform, ParentMatrix(skeleton, bone, offset4x4, worldPose),
                               worldPose.World(bone));
    if (worldPose.CompositeTransformBuffer) {
        BuildCompositeMatrix(skeleton.Bones[bone].InverseWorldTransform, worldPose.World(bone),
                             worldPose.Composite(bone));
    }
}

bool RequireBone(int32_t bone, const sinew_skeleton& skeleton, const char* name) {
    return RequireIndex(bone, skeleton.Bones.Count, kOrigin, name);
}

}  // namespace

void TransformByMatrixRows(float* vector3, float w, const float* matrix4x4) {
    float result[3];
    for (int i = 0; i < 3; ++i) {
        result[i] = VectorInnerProduct3(matrix4x4 + 4 * i, vector3) + w * matrix4x4[12 + i];
    }
    VectorCopy3(vector3, result);
}

void IKUpdate(int32_t linkCount, int32_t endEffectorBone, const float* desiredPosition3, int32_t iterationCount,
              const sinew_skeleton& skeleton, const float* offset4x4, sinew_local_pose& localPose,
              sinew_world_pose& worldPose) {
    if (!RequireBone(endEffectorBone, skeleton, "EEBoneIndex")) return;
    for (int32_t iteration = 0; iteration < iterationCount; ++iteration) {
        int32_t joint = skeleton.Bones[endEffectorBone].ParentIndex;
        for (int32_t link = 0; link < linkCount && joint != kNoParentBone; ++link) {
            AlignJoint(joint, desiredPosition3, PositionOf(worldPose, endEffectorBone), localPose, worldPose);
            UpdateWorldPoseChildren(skeleton, joint, localPose, offset4x4, worldPose);
            joint = skeleton.Bones[joint].ParentIndex;
        }
    }
}

bool IKUpdate2Bone(int32_t endEffectorBone, const float* desiredPosition3, const float* planeNormal3,
                   const sinew_skeleton& skeleton, const float* offset4x4, sinew_local_pose& localPose,
                   sinew_world_pose& worldPose, float hyperExtensionStart, float hyperExtensionScale) {
    if (!RequireBone(endEffectorBone, skeleton, "EEBoneIndex")) return false;
    const int32_t knee = skeleton.Bones[endEffectorBone].ParentIndex;
    if (!RequireBone(knee, skeleton, "L2BoneIndex")) return false;
    const int32_t hip = skeleton.Bones[knee].ParentIndex;
    if (!RequireBone(hip, skeleton, "L1BoneIndex")) return false;

    const float* hipPosition = PositionOf(worldPose, hip);
    float kneePosition[3];
    VectorCopy3(kneePosition, PositionOf(worldPose, knee));
    float toTarget[3];
    VectorSubtract3(toTarget, desiredPosition3, hipPosition);
    const float reach = VectorLengthSquared3(toTarget);
    const float thigh = DistanceSquared3(kneePosition, hipPosition);
    const float shin = DistanceSquared3(PositionOf(worldPose, endEffectorBone), kneePosition);

    const bool reachable = std::abs(reach) >= 1e-8f;
    const float t = reachable ? 0.5f + (thigh - shin) / reach * 0.5f : 0;
    float bend[3];
    VectorCrossProduct3(bend, toTarget, planeNormal3);
    const float bendSquared = VectorLengthSquared3(bend);
    if (bendSquared == 0) return false;  // No plane to bend in.

    // The knee's squared distance from the hip-target line.
    float height = thigh - reach * t * t;
    const float limit = thigh * hyperExtensionStart;
    if (height < limit) height = limit + (height - limit) * hyperExtensionScale;
    // Out of reach the knee lies on the line, whatever limit was asked for: a negative square has no root.
    height = std::max(height, 0.0f);
    float newKnee[3];
    ScaleVectorPlusScaleVector3(newKnee, 1, hipPosition, t, toTarget);
    ScaleVectorAdd3(newKnee, std::sqrt(height / bendSquared), bend);

    AlignJoint(hip, newKnee, kneePosition, localPose, worldPose);
    for (const int32_t bone : {hip, knee, endEffectorBone})
        RebuildBone(skeleton, bone, offset4x4, localPose, worldPose);
    float footPosition[3];
    VectorCopy3(footPosition, PositionOf(worldPose, endEffectorBone));
    AlignJoint(knee, desiredPosition3, footPosition, localPose, worldPose);
    UpdateWorldPoseChildren(skeleton, hip, localPose, offset4x4, worldPose);
    return reachable;
}

}  // namespace sinew
