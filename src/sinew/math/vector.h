#pragma once

/// Vectors are plain runs of floats, wherever they happen to be stored. The result comes first and may be one of the
/// sources.

#include <cmath>
#include <cstdint>

namespace sinew {

inline constexpr float kZeroVector3[3] = {0, 0, 0};

inline void VectorCopy3(float* dest, const float* source) {
    for (int i = 0; i < 3; ++i) dest[i] = source[i];
}

inline void VectorZero3(float* vector) {
    VectorCopy3(vector, kZeroVector3);
}

inline void VectorCopy4(float* dest, const float* source) {
    for (int i = 0; i < 4; ++i) dest[i] = source[i];
}

inline void VectorAdd3(float* result, const float* a, const float* b) {
    for (int i = 0; i < 3; ++i) result[i] = a[i] + b[i];
}

inline void VectorSubtract3(float* result, const float* a, const float* b) {
    for (int i = 0; i < 3; ++i) result[i] = a[i] - b[i];
}

inline void VectorScale3(float* vector, float scale) {
    for (int i = 0; i < 3; ++i) vector[i] *= scale;
}

inline void VectorScale4(float* vector, float scale) {
    for (int i = 0; i < 4; ++i) vector[i] *= scale;
}

inline void ScaleVectorAdd3(float* dest, float scale, const float* source) {
    for (int i = 0; i < 3; ++i) dest[i] += scale * source[i];
}

inline void ScaleVectorPlusScaleVector3(float* result, float scaleA, const float* a, float scaleB, const float* b) {
    for (int i = 0; i < 3; ++i) result[i] = scaleA * a[i] + scaleB * b[i];
}

inline void ScaleVectorPlusScaleVector4(float* result, float scaleA, const float* a, float scaleB, const float* b) {
    for (int i = 0; i < 4; ++i) result[i] = scaleA * a[i] + scaleB * b[i];
}

inline float VectorInnerProduct3(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline float VectorInnerProduct4(const float* a, const float* b) {
    return VectorInnerProduct3(a, b) + a[3] * b[3];
}

inline float VectorLengthSquared3(const float* vector) {
    return VectorInnerProduct3(vector, vector);
}

inline float VectorLength3(const float* vector) {
    return std::sqrt(VectorLengthSquared3(vector));
}

inline float VectorLength4(const float* vector) {
    return std::sqrt(VectorInnerProduct4(vector, vector));
}

inline float DistanceSquared3(const float* a, const float* b) {
    float difference[3];
    VectorSubtract3(difference, a, b);
    return VectorInnerProduct3(difference, difference);
}

inline void VectorCrossProduct3(float* result, const float* a, const float* b) {
    const float cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    VectorCopy3(result, cross);
}

/// Has no guard against a length of zero.
inline void Normalize4(float* vector) {
    const float length = VectorLength4(vector);
    for (int i = 0; i < 4; ++i) vector[i] /= length;
}

/// Gives the length that the vector had. One too short to have a direction becomes zero.
float NormalizeOrZero3(float* vector);

inline float NormalizeOrZero4(float* vector) {
    constexpr float kShortest = 1e-5f;
    const float length = VectorLength4(vector);
    for (int i = 0; i < 4; ++i) vector[i] = length < kShortest ? 0 : vector[i] / length;
    return length;
}

/// True when the absolute differences sum to less than the tolerance.
bool AreClose(int32_t count, const float* a, const float* b, float tolerance);

/// Two unit vectors at right angles to the given one and to each other.
void BuildPerpendicularPair(const float* vector, float* first, float* second);
void BuildPerpendicularPairFlipped(const float* vector, float* first, float* second);

}  // namespace sinew
