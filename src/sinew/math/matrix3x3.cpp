#include "sinew/math/matrix3x3.h"

#include <initializer_list>

namespace sinew {

void TransformVectorTransposed3x3(float* vector, const float* matrix) {
    float transposed[9];
    MatrixTranspose3x3(transposed, matrix);
    TransformVector3x3(vector, transposed);
}

void MatrixTranspose3x3(float* result, const float* m) {
    const float transposed[9] = {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]};
    MatrixCopy3x3(result, transposed);
}

void MatrixMultiply3x3(float* result, const float* a, const float* b) {
    float product[9];
    for (int row = 0; row < 9; row += 3) {
        for (int column = 0; column < 3; ++column) {
            product[row + column] = a[row] * b[column] + a[row + 1] * b[3 + column] + a[row + 2] * b[6 + column];
        }
    }
    MatrixCopy3x3(result, product);
}

void MatrixMultiply3x3Transpose(float* result, const float* a, const float* b) {
    float transposed[9];
    MatrixTranspose3x3(transposed, a);
    MatrixMultiply3x3(result, transposed, b);
}

float MatrixDeterminant3x3(const float* matrix) {
    float cofactors[3];
    VectorCrossProduct3(cofactors, matrix + 3, matrix + 6);
    return VectorInnerProduct3(matrix, cofactors);
}

bool MatrixInvert3x3(float* result, const float* source) {
    float cofactors[9];
    VectorCrossProduct3(cofactors, source + 3, source + 6);
    VectorCrossProduct3(cofactors + 3, source + 6, source);
    VectorCrossProduct3(cofactors + 6, source, source + 3);
    const float determinant = VectorInnerProduct3(source, cofactors);
    if (determinant == 0) return false;

    for (float& cofactor : cofactors) cofactor /= determinant;
    MatrixTranspose3x3(result, cofactors);
    return true;
}

bool PolarDecompose(const float* matrix, float tolerance, float* rotation, float* scaleShear) {
    constexpr int kMaxIterations = 1000;

    float q[9];
    MatrixCopy3x3(q, matrix);
    if (MatrixDeterminant3x3(q) < 0) {
        for (int element : {2, 5, 8}) q[element] = -q[element];
    }

    // Averaging a matrix with its inverse transpose converges on the nearest rotation.
    bool converged = false;
    for (int i = 0; i < kMaxIterations && !converged; ++i) {
        float next[9];
        if (!MatrixInvert3x3(next, q)) {
            MatrixCopy3x3(q, kIdentity3x3);
            break;
        }
        MatrixTranspose3x3(next, next);
        ScaleMatrixPlusScaledMatrix(next, 0.5f, q, 0.5f, next);
        converged = AreClose(9, next, q, tolerance);
        MatrixCopy3x3(q, next);
    }

    MatrixMultiply3x3Transpose(scaleShear, q, matrix);
    MatrixCopy3x3(rotation, q);
    return converged;
}

}  // namespace sinew
