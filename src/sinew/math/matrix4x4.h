#pragma once

/// A 4x4 matrix is sixteen floats, row-major, and multiplies row vectors, so the translation is the last row and a
/// product applies its left factor first. The "4x3" operations take the last column to be (0, 0, 0, 1). The result
/// comes first and may be one of the sources; nothing needs more than a float's alignment.

#include "sinew/math/routine_slot.h"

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

using MatrixProduct = void (*)(float* result, const float* a, const float* b);

/// The three products go through these, which hold the SSE routines where the processor has SSE and the generic ones
/// otherwise. Both give the same bits.
extern RoutineSlot<MatrixProduct> matrixMultiply4x3Slot;
extern RoutineSlot<MatrixProduct> matrixMultiply4x3TransposeSlot;
extern RoutineSlot<MatrixProduct> matrixMultiply4x4Slot;

inline void MatrixMultiply4x3(float* result, const float* a, const float* b) {
    matrixMultiply4x3Slot.Get()(result, a, b);
}

inline void MatrixMultiply4x4(float* result, const float* a, const float* b) {
    matrixMultiply4x4Slot.Get()(result, a, b);
}

/// The first three columns of the product, as three rows of four floats.
inline void MatrixMultiply4x3Transpose(float* result, const float* a, const float* b) {
    matrixMultiply4x3TransposeSlot.Get()(result, a, b);
}

void GenericMatrixMultiply4x3(float* result, const float* a, const float* b);
void GenericMatrixMultiply4x4(float* result, const float* a, const float* b);
void GenericMatrixMultiply4x3Transpose(float* result, const float* a, const float* b);

/// Fills the three slots, then checks them. The first product through an empty slot does this itself.
void InstallMatrixOperations();

/// Runs each installed product beside its generic routine on scratch matrices, aligned and not. One that differs in
/// any bit is reported and replaced by the generic routine; the answer is false when there was one.
bool CheckMatrixOperations();

/// When the determinant is exactly zero this is false and the result keeps the linear part that it had.
bool MatrixInvert4x3(float* result, const float* source);

/// Between the linear part of a 4x4 and the 3x3, for column vectors, that does the same.
void GetLinearPart4x3(float* linear, const float* matrix);
void SetLinearPart4x3(float* matrix, const float* linear);

}  // namespace sinew
