#pragma once

/// A 3x3 matrix is nine floats, row-major, and multiplies column vectors. The result comes first and may be one of the
/// sources.

#include "sinew/math/vector.h"

namespace sinew {

inline constexpr float kIdentity3x3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

inline void MatrixCopy3x3(float* dest, const float* source) {
    for (int i = 0; i < 9; ++i) dest[i] = source[i];
}

inline void MatrixSubtract3x3(float* result, const float* a, const float* b) {
    for (int i = 0; i < 9; ++i) result[i] = a[i] - b[i];
}

inline void MatrixAdd3x3(float* dest, const float* source) {
    for (int i = 0; i < 9; ++i) dest[i] += source[i];
}

inline void ScaleMatrix3x3(float* result, float scale, const float* source) {
    for (int i = 0; i < 9; ++i) result[i] = scale * source[i];
}

inline void MatrixScale3x3(float* matrix, float scale) {
    ScaleMatrix3x3(matrix, scale, matrix);
}

inline void ScaleMatrixAdd3x3(float* result, const float* a, float scale, const float* b) {
    for (int i = 0; i < 9; ++i) result[i] = a[i] + scale * b[i];
}

inline void MatrixAddScaled3x3(float* dest, float scale, const float* source) {
    ScaleMatrixAdd3x3(dest, dest, scale, source);
}

inline void ScaleMatrixPlusScaledMatrix(float* result, float scaleA, const float* a, float scaleB, const float* b) {
    for (int i = 0; i < 9; ++i) result[i] = scaleA * a[i] + scaleB * b[i];
}

inline void TransformVector3x3(float* vector, const float* matrix) {
    const float result[3] = {VectorInnerProduct3(matrix, vector), VectorInnerProduct3(matrix + 3, vector),
                             VectorInnerProduct3(matrix + 6, vector)};
    VectorCopy3(vector, result);
}

void TransformVectorTransposed3x3(float* vector, const float* matrix);
void MatrixTranspose3x3(float* result, const float* source);
void MatrixMultiply3x3(float* result, const float* a, const float* b);

/// The transpose of a, times b.
void MatrixMultiply3x3Transpose(float* result, const float* a, const float* b);

float MatrixDeterminant3x3(const float* matrix);

/// False, with the result untouched, when the determinant is exactly zero.
bool MatrixInvert3x3(float* result, const float* source);

/// Splits a matrix into rotation * scaleShear; a reflection ends up in the latter. When the iteration does not settle
/// the result is false and both hold the last attempt; a singular matrix gives false and no rotation.
bool PolarDecompose(const float* matrix, float tolerance, float* rotation, float* scaleShear);

}  // namespace sinew
