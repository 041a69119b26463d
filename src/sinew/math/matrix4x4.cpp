#include "sinew/math/matrix4x4.h"

#include "sinew/math/matrix3x3.h"

namespace sinew {

void GenericMatrixMultiply4x3(float* result, const float* a, const float* b) {
    float product[16];
    for (int row = 0; row < 16; row += 4) {
        for (int column = 0; column < 3; ++column) {
            product[row + column] = a[row] * b[column] + a[row + 1] * b[4 + column] + a[row + 2] * b[8 + column];
        }
        product[row + 3] = kIdentity4x4[row + 3];
    }
    VectorAdd3(product + 12, product + 12, b + 12);
    MatrixCopy4x4(result, product);
}

void GenericMatrixMultiply4x3Transpose(float* result, const float* a, const float* b) {
    float product[16];
    GenericMatrixMultiply4x3(product, a, b);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) result[4 * row + column] = product[4 * column + row];
    }
}

void GenericMatrixMultiply4x4(float* result, const float* a, const float* b) {
    float product[16];
    for (int column = 0; column < 4; ++column) {
        const float factors[4] = {b[column], b[4 + column], b[8 + column], b[12 + column]};
        for (int row = 0; row < 16; row += 4) product[row + column] = VectorInnerProduct4(a + row, factors);
    }
    MatrixCopy4x4(result, product);
}

bool MatrixInvert4x3(float* result, const float* source) {
    float linear[9];
    GetLinearPart4x3(linear, source);
    const bool invertible = MatrixInvert3x3(linear, linear);
    if (invertible) {
        SetLinearPart4x3(result, linear);
    } else {
        GetLinearPart4x3(linear, result);
    }

    VectorCopy3(result + 12, source + 12);
    TransformVector3x3(result + 12, linear);
    VectorScale3(result + 12, -1);
    for (int element = 3; element < 16; element += 4) result[element] = kIdentity4x4[element];
    return invertible;
}

void GetLinearPart4x3(float* linear, const float* matrix) {
    for (int i = 0; i < 9; ++i) linear[i] = matrix[i % 3 * 4 + i / 3];
}

void SetLinearPart4x3(float* matrix, const float* linear) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) matrix[4 * row + column] = linear[3 * column + row];
    }
}

}  // namespace sinew
