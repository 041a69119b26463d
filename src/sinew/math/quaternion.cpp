#include "sinew/math/quaternion.h"

#include "sinew/math/matrix3x3.h"
#include "sinew/math/scalar.h"

namespace sinew {

void QuaternionFromMatrix3x3(float* result, const float* matrix) {
    const auto m = [matrix](int row, int column) { return matrix[3 * row + column]; };

    // The largest component comes from the diagonal, and the others from dividing by it.
    const float trace = m(0, 0) + m(1, 1) + m(2, 2);
    float q[4];
    if (trace > 0) {
        const float root = std::sqrt(trace + 1);
        const float factor = 0.5f / root;
        q[0] = (m(2, 1) - m(1, 2)) * factor;
        q[1] = (m(0, 2) - m(2, 0)) * factor;
        q[2] = (m(1, 0) - m(0, 1)) * factor;
        q[3] = root / 2;
    } else {
        int i = m(0, 0) < m(1, 1) ? 1 : 0;
        if (m(i, i) < m(2, 2)) i = 2;
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        const float root = std::sqrt(m(i, i) - (m(k, k) + m(j, j)) + 1);
        const float factor = 0.5f / root;
        q[i] = root / 2;
        q[j] = (m(j, i) + m(i, j)) * factor;
        q[k] = (m(k, i) + m(i, k)) * factor;
        q[3] = (m(k, j) - m(j, k)) * factor;
    }
    VectorCopy4(result, q);
}

void QuaternionMultiply(float* result, const float* a, const float* b) {
    float cross[3];
    VectorCrossProduct3(cross, a, b);
    float product[4];
    ScaleVectorPlusScaleVector3(product, a[3], b, b[3], a);
    VectorAdd3(product, product, cross);
    product[3] = a[3] * b[3] - VectorInnerProduct3(a, b);
    VectorCopy4(result, product);
}

void RotateVectorByQuaternion(float* vector, const float* q) {
    float rotation[9];
    QuaternionToMatrix3x3(rotation, q);
    TransformVector3x3(vector, rotation);
}

void QuaternionSlerp(float* result, float weightA, const float* a, float weightB, const float* b) {
    constexpr float kNearlyParallel = 0.0001f;
    const float dot = VectorInnerProduct4(a, b);
    const float cosine = std::abs(dot);
    if (1 - cosine > kNearlyParallel) {
        const float angle = ArcCosine(cosine);
        const float sine = std::sin(angle);
        weightA = std::sin(angle * weightA) / sine;
        weightB = std::sin(angle * weightB) / sine;
    }
    ScaleVectorPlusScaleVector4(result, dot < 0 ? -weightA : weightA, a, weightB, b);
}

void QuaternionDifference(float* result, const float* a, const float* b) {
    float conjugate[4];
    QuaternionConjugate(conjugate, a);
    QuaternionMultiply(result, conjugate, b);
}

void QuaternionDifferenceToAngularVelocity(float* result, const float* a, const float* b) {
    float difference[4];
    QuaternionDifference(difference, a, b);
    const float sine = VectorLength3(difference);
    const float angle = 2 * std::atan2(sine, difference[3]);
    VectorCopy3(result, difference);
    VectorScale3(result, sine == 0 ? angle : angle / sine);
}

void EnsureQuaternionContinuity(int32_t count, float* quaternions) {
    for (; count > 1; --count, quaternions += 4) {
        if (VectorInnerProduct4(quaternions, quaternions + 4) < 0) VectorScale4(quaternions + 4, -1);
    }
}

}  // namespace sinew
