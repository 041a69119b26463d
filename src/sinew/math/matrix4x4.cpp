#include "sinew/math/matrix4x4.h"

#include "sinew/core/cpu_features.h"
#include "sinew/core/log.h"
#include "sinew/math/matrix3x3.h"
#include "sinew/math/matrix4x4_sse.h"

namespace sinew {

SINEW_ROUTINE_SLOT(MatrixProduct, matrixMultiply4x3Slot, InstallMatrixOperations);
SINEW_ROUTINE_SLOT(MatrixProduct, matrixMultiply4x3TransposeSlot, InstallMatrixOperations);
SINEW_ROUTINE_SLOT(MatrixProduct, matrixMultiply4x4Slot, InstallMatrixOperations);

namespace {

struct MatrixOperation {
    const char* name;
    RoutineSlot<MatrixProduct>& slot;
    MatrixProduct generic;
    MatrixProduct sse;
    int resultFloats;
};

#ifdef __SSE2__
constexpr MatrixProduct kSSE[] = {SSEMatrixMultiply4x3, SSEMatrixMultiply4x3Transpose, SSEMatrixMultiply4x4};
#else
constexpr MatrixProduct kSSE[] = {nullptr, nullptr, nullptr};
#endif

const MatrixOperation kMatrixOperations[] = {
    {"MatrixMultiply4x3", matrixMultiply4x3Slot, GenericMatrixMultiply4x3, kSSE[0], 16},
    {"MatrixMultiply4x3Transpose", matrixMultiply4x3TransposeSlot, GenericMatrixMultiply4x3Transpose, kSSE[1], 12},
    {"MatrixMultiply4x4", matrixMultiply4x4Slot, GenericMatrixMultiply4x4, kSSE[2], 16},
};

/// Whether the installed routine gives the generic one's bits with its operands where `offset` floats put them.
bool AgreesWithGeneric(const MatrixOperation& operation, int offset) {
    // Fractions that no float holds exactly, so that a change in the order of summation shows.
    alignas(16) float scratch[2 * 16 + 4];
    for (int i = 0; i < 2 * 16 + 4; ++i) scratch[i] = 1.0f / static_cast<float>(i + 3) - 0.125f;
    alignas(16) float installed[16 + 4] = {}, generic[16 + 4] = {};
    const float* a = scratch + offset;
    const float* b = scratch + 16 + offset;
    operation.slot.Get()(installed + offset, a, b);
    operation.generic(generic + offset, a, b);
    for (int i = 0; i < operation.resultFloats; ++i) {
        if (installed[offset + i] != generic[offset + i]) return false;
    }
    return true;
}

}  // namespace

void InstallMatrixOperations() {
    const bool sse = CPUHasSSE();
    for (const MatrixOperation& operation : kMatrixOperations) {
        operation.slot.Set(sse && operation.sse ? operation.sse : operation.generic);
    }
    CheckMatrixOperations();
}

bool CheckMatrixOperations() {
    bool allAgree = true;
    for (const MatrixOperation& operation : kMatrixOperations) {
        if (AgreesWithGeneric(operation, 0) && AgreesWithGeneric(operation, 1)) continue;
        LogError(LogOrigin::Math, "%s does not give the results of its generic routine, which takes its place",
                 operation.name);
        operation.slot.Set(operation.generic);
        allAgree = false;
    }
    return allAgree;
}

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
