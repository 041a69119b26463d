#pragma once

/// A quaternion is four floats: x, y, z, w. The result comes first and may be one of the sources.

#include <cstdint>

#include "sinew/math/vector.h"

namespace sinew {

inline constexpr float kIdentityQuaternion[4] = {0, 0, 0, 1};

inline void QuaternionConjugate(float* result, const float* q) {
    for (int i = 0; i < 3; ++i) result[i] = -q[i];
    result[3] = q[3];
}

/// Expects a unit quaternion.
inline void QuaternionToMatrix3x3(float* result, const float* q) {
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    result[0] = 1 - 2 * (y * y + z * z);
    result[1] = 2 * (x * y - w * z);
    result[2] = 2 * (x * z + w * y);
    result[3] = 2 * (x * y + w * z);
    result[4] = 1 - 2 * (x * x + z * z);
    result[5] = 2 * (y * z - w * x);
    result[6] = 2 * (x * z - w * y);
    result[7] = 2 * (y * z + w * x);
    result[8] = 1 - 2 * (x * x + y * y);
}

/// Expects a rotation matrix.
void QuaternionFromMatrix3x3(float* result, const float* matrix);

/// The rotation b followed by a.
void QuaternionMultiply(float* result, const float* a, const float* b);

void RotateVectorByQuaternion(float* vector, const float* q);

/// Takes the shorter way round, by negating a if need be. To interpolate at t, pass the weights 1 - t and t.
void QuaternionSlerp(float* result, float weightA, const float* a, float weightB, const float* b);

/// conjugate(a) * b.
void QuaternionDifference(float* result, const float* a, const float* b);

/// The difference as an axis times an angle in radians.
void QuaternionDifferenceToAngularVelocity(float* result, const float* a, const float* b);

/// Negates each quaternion that lies on the far hemisphere from the one before it.
void EnsureQuaternionContinuity(int32_t count, float* quaternions);

}  // namespace sinew
