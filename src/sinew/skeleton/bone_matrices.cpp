#include "sinew/skeleton/bone_matrices.h"

#ifdef __SSE__
#include <xmmintrin.h>
#endif
#ifdef __SSE2__
#include "sinew/math/matrix4x4_sse.h"
#endif

#include "sinew/core/cpu_features.h"
#include "sinew/math/quaternion.h"

namespace sinew {

SINEW_ROUTINE_SLOT(ComposeIdentityRoutine, composeIdentitySlot, InstallBoneMatrixRoutines);
SINEW_ROUTINE_SLOT(ComposePositionRoutine, composePositionSlot, InstallBoneMatrixRoutines);
SINEW_ROUTINE_SLOT(ComposePositionOrientationRoutine, composePositionOrientationSlot, InstallBoneMatrixRoutines);
SINEW_ROUTINE_SLOT(ComposeTransformRoutine, composeTransformSlot, InstallBoneMatrixRoutines);
SINEW_ROUTINE_SLOT(CompositeMatrixRoutine, compositeMatrixSlot, InstallBoneMatrixRoutines);
SINEW_ROUTINE_SLOT(CompositeMatrixRoutine, compositeMatrixTransposedSlot, InstallBoneMatrixRoutines);
SINEW_ROUTINE_SLOT(ComposePositionOrientationCompositeRoutine, composePositionOrientationCompositeSlot,
                   InstallBoneMatrixRoutines);

namespace {

/// One column of (x, y, z, 0) times the parent.
float TurnByParent(float x, float y, float z, const float* parent, int column) {
    return x * parent[column] + y * parent[4 + column] + z * parent[8 + column];
}

float PlaceByParent(const float* position, const float* parent, int column) {
    return TurnByParent(position[0], position[1], position[2], parent, column) + parent[12 + column];
}

void CopyParent(const float* parent, float* result) {
    MatrixCopy4x4(result, parent);
}

void PlaceInParent(const float* position, const float* parent, float* result) {
    MatrixCopy4x4(result, parent);
    for (int column = 0; column < 3; ++column) result[12 + column] = PlaceByParent(position, parent, column);
}

void MultiplyComposite(const float* inverseRest, const float* world, float* result) {
    MatrixMultiply4x3(result, inverseRest, world);
}

void MultiplyCompositeTransposed(const float* inverseRest, const float* world, float* result) {
    MatrixMultiply4x3Transpose(result, inverseRest, world);
}

}  // namespace

void GenericComposePositionOrientationWithParent(const float* position, const float* orientation, const float* parent,
                                                 float* result) {
    float rotation[9];  // For column vectors, so its columns are our rows.
    QuaternionToMatrix3x3(rotation, orientation);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 3; ++row) {
            result[4 * row + column] =
                TurnByParent(rotation[row], rotation[3 + row], rotation[6 + row], parent, column);
        }
        result[12 + column] = PlaceByParent(position, parent, column);
    }
}

void GenericComposePositionOrientationWithComposite(const float* position, const float* orientation,
                                                    const float* parent, const float* inverseRest, float* world,
                                                    float* composite) {
    GenericComposePositionOrientationWithParent(position, orientation, parent, world);
    GenericMatrixMultiply4x3(composite, inverseRest, world);
}

void GenericComposeTransformWithParent(const sinew_transform& transform, const float* parent, float* result) {
    float local[16];
    BuildCompositeTransform4x4(transform, local);
    MatrixMultiply4x3(result, local, parent);
}

#ifdef __SSE__

namespace {

/// The rows of ComposePositionOrientationWithParent's result, stored.
[[gnu::always_inline]] inline void ComposeRows(const float* position, const float* orientation, const float* parent,
                                               __m128 (&rows)[4], float* result) {
    float rotation[9];
    QuaternionToMatrix3x3(rotation, orientation);
    const __m128 rowX = _mm_loadu_ps(parent), rowY = _mm_loadu_ps(parent + 4), rowZ = _mm_loadu_ps(parent + 8);
    const auto turn = [&](float x, float y, float z) { return x * rowX + y * rowY + z * rowZ; };
    rows[3] = turn(position[0], position[1], position[2]) + _mm_loadu_ps(parent + 12);
    rows[0] = turn(rotation[0], rotation[3], rotation[6]);
    rows[1] = turn(rotation[1], rotation[4], rotation[7]);
    rows[2] = turn(rotation[2], rotation[5], rotation[8]);
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) _mm_storeu_ps(result + 4 * i, rows[i]);
}

}  // namespace

void SSEComposePositionOrientationWithParent(const float* position, const float* orientation, const float* parent,
                                             float* result) {
    __m128 rows[4];
    ComposeRows(position, orientation, parent, rows, result);
}

#ifdef __SSE2__

namespace {

[[gnu::always_inline]] inline void ComposeRowsWithComposite(const float* position, const float* orientation,
                                                            const float* parent, const float* inverseRest, float* world,
                                                            float* composite) {
    __m128 rows[4], product[4];
    ComposeRows(position, orientation, parent, rows, world);
    SSEAffineRows(product, inverseRest, rows);
    SSECloseAffineRows(product);
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) _mm_storeu_ps(composite + 4 * i, product[i]);
}

}  // namespace

void SSEComposePositionOrientationWithComposite(const float* position, const float* orientation, const float* parent,
                                                const float* inverseRest, float* world, float* composite) {
    ComposeRowsWithComposite(position, orientation, parent, inverseRest, world, composite);
}

/// The same operations in the three-operand encoding, which spares the copies between registers.
[[gnu::target("avx")]] void AVXComposePositionOrientationWithComposite(const float* position, const float* orientation,
                                                                       const float* parent, const float* inverseRest,
                                                                       float* world, float* composite) {
    ComposeRowsWithComposite(position, orientation, parent, inverseRest, world, composite);
}

#endif

/// The SSE product takes its aligned path when the result and the parent are aligned too, as world poses keep them.
void SSEComposeTransformWithParent(const sinew_transform& transform, const float* parent, float* result) {
    alignas(16) float local[16];
    BuildCompositeTransform4x4(transform, local);
    MatrixMultiply4x3(result, local, parent);
}

#endif

bool AVXIsAvailable() {
#ifdef __SSE2__
    return SSEIsAvailable() && __builtin_cpu_supports("avx");
#else
    return false;
#endif
}

void InstallBoneMatrixRoutines() {
    composeIdentitySlot.Set(CopyParent);
    composePositionSlot.Set(PlaceInParent);
    composePositionOrientationSlot.Set(GenericComposePositionOrientationWithParent);
    composeTransformSlot.Set(GenericComposeTransformWithParent);
    compositeMatrixSlot.Set(MultiplyComposite);
    compositeMatrixTransposedSlot.Set(MultiplyCompositeTransposed);
    composePositionOrientationCompositeSlot.Set(GenericComposePositionOrientationWithComposite);
#ifdef __SSE__
    if (SSEIsAvailable()) {
        composePositionOrientationSlot.Set(SSEComposePositionOrientationWithParent);
        composeTransformSlot.Set(SSEComposeTransformWithParent);
    }
#endif
#ifdef __SSE2__
    if (SSEIsAvailable()) composePositionOrientationCompositeSlot.Set(SSEComposePositionOrientationWithComposite);
    if (AVXIsAvailable()) composePositionOrientationCompositeSlot.Set(AVXComposePositionOrientationWithComposite);
#endif
}

}  // namespace sinew
