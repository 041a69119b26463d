#pragma once

/// Bends a posed skeleton so that an end-effector bone reaches a point in the world. The chain solver turns each joint
/// of a chain in turn, a number of times over; the two-bone solver places a knee analytically in a bending plane, with
/// a soft limit against straightening the leg fully. Both turn joints in the local pose and keep the world pose in
/// step with it, which must have been built from that local pose with the same offset. A null offset is the identity.
/// A bad bone index is reported and changes nothing.

#include <cstdint>

namespace sinew {

struct sinew_local_pose;
struct sinew_skeleton;
struct sinew_world_pose;

/// The end effector and at most linkCount of its ancestors.
void IKUpdate(int32_t linkCount, int32_t endEffectorBone, const float* desiredPosition3, int32_t iterationCount,
              const sinew_skeleton& skeleton, const float* offset4x4, sinew_local_pose& localPose,
              sinew_world_pose& worldPose);

/// The end effector is the foot, its parent the knee and the knee's parent the hip. The knee bends toward
/// (target - hip) x planeNormal. Below hyperExtensionStart times the thigh's squared length, the knee's squared
/// distance from the hip-target line is scaled by hyperExtensionScale. False, with the pose unchanged, when the target
/// gives no bending direction: at the hip or along the plane normal.
bool IKUpdate2Bone(int32_t endEffectorBone, const float* desiredPosition3, const float* planeNormal3,
                   const sinew_skeleton& skeleton, const float* offset4x4, sinew_local_pose& localPose,
                   sinew_world_pose& worldPose, float hyperExtensionStart, float hyperExtensionScale);

/// v = (the matrix's upper 3x3) v + w (its fourth row), with v a column: for a matrix made for row vectors, the
/// transpose.
void TransformByMatrixRows(float* vector3, float w, const float* matrix4x4);

}  // namespace sinew
