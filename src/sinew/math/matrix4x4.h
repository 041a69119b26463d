#pragma once

/// A 4x4 matrix is sixteen floats, row-major, and multiplies row vectors, so the translation is the last row and a
/// product applies its left factor first. The "4x3" operations take the last column to be (0, 0, 0, 1). The result
/// comes first and may be one of the sources; nothing needs more than a float's alignment.

namespace sinew {

inline constexpr float kIdentity4x4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

inline void MatrixCopy4x4(float* dest, const float* source) {
    for (int i = 0; i < 16; ++i) dest[i] = source[i];
}

/// The row (point, w) times the matrix: w is 1 for a point and 0 for a direction.
inline void TransformPoint4x4(float* result, const float* point, float w, const float* matrix) {
    const float x = point[0], y = point[1], z = point[2];
    for (int j = 0; j < 3; ++j) result[j] = x * matrix[j] + y * matrix[4 + j] + z * matrix[8 + j] + w * matrix[12 + j];
}

/// These use the processor's vector unit where there is one, and give the same results as the generic forms below.
void MatrixMultiply4x3(float* result, const float* a, const float* b);
void MatrixMultiply4x4(float* result, const float* a, const float* b);

/// The first three columns of the product, as three rows of four floats.
void MatrixMultiply4x3Transpose(float* result, const float* a, const float* b);

void GenericMatrixMultiply4x3(float* result, const float* a, const float* b);
void GenericMatrixMultiply4x4(float* result, const float* a, const float* b);
void GenericMatrixMultiply4x3Transpose(float* result, const float* a, const float* b);

/// When the determinant is exactly zero this is false and the result keeps the linear part that it had.
bool MatrixInvert4x3(float* result, const float* source);

/// Between the linear part of a 4x4 and the 3x3, for column vectors, that does the same.
void GetLinearPart4x3(float* linear, const float* matrix);
void SetLinearPart4x3(float* matrix, const float* linear);

}  // namespace sinew
