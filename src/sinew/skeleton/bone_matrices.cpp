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
SINEW_ROUTINE_SLOT(FourRotationsRoutine, fourRotationsSlot, InstallBoneMatrixRoutines);
SINEW_ROUTINE_SLOT(ComposeRotationCompositeRoutine, composeRotationCompositeSlot, InstallBoneMatrixRoutines);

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

/// The rows of ComposePositionOrientationWithParent's result from the rotation, whose element k (as
/// QuaternionToMatrix3x3 lays them out) is at rotation[k * stride].
void TurnAndPlace(const float* position, const float* rotation, int stride, const float* parent, float* result) {
    for (int column = 0; column < 4; ++column) {
        // The rotation is for column vectors, so its columns are our rows.
        for (int row = 0; row < 3; ++row) {
            result[4 * row + column] = TurnByParent(rotation[row * stride], rotation[(3 + row) * stride],
                                                    rotation[(6 + row) * stride], parent, column);
        }
        result[12 + column] = PlaceByParent(position, parent, column);
    }
}

}  // namespace

void GenericComposePositionOrientationWithParent(const float* position, const float* orientation, const float* parent,
                                                 float* result) {
    float rotation[9];
    QuaternionToMatrix3x3(rotation, orientation);
    TurnAndPlace(position, rotation, 1, parent, result);
}

void GenericBuildFourRotations(const float* const* orientations, FourRotations& result) {
    for (int32_t j = 0; j < 4; ++j) {
        float rotation[9];
        QuaternionToMatrix3x3(rotation, orientations[j]);
        for (int k = 0; k < 9; ++k) result.Elements[k][j] = rotation[k];
    }
}

void GenericComposeRotationWithComposite(const float* position, const float* rotation, const float* parent,
                                         const float* inverseRest, float* world, float* composite) {
    TurnAndPlace(position, rotation, FourRotations::kStride, parent, world);
    GenericMatrixMultiply4x3(composite, inverseRest, world);
}

void GenericComposeTransformWithParent(const sinew_transform& transform, const float* parent, float* result) {
    float local[16];
    BuildCompositeTransform4x4(transform, local);
    MatrixMultiply4x3(result, local, parent);
}

#ifdef __SSE__

namespace {

/// TurnAndPlace on the parent's rows.
template <int Stride>
[[gnu::always_inline]] inline void TurnRows(const float* position, const float* rotation, const __m128 (&parent)[4],
                                            __m128 (&rows)[4]) {
    const auto turn = [&](float x, float y, float z) { return x * parent[0] + y * parent[1] + z * parent[2]; };
    const auto element = [&](int k) { return rotation[k * Stride]; };
    rows[3] = turn(position[0], position[1], position[2]) + parent[3];
    rows[0] = turn(element(0), element(3), element(6));
    rows[1] = turn(element(1), element(4), element(7));
    rows[2] = turn(element(2), element(5), element(8));
}

[[gnu::always_inline]] inline void LoadRows(const float* matrix, __m128 (&rows)[4]) {
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) rows[i] = _mm_loadu_ps(matrix + 4 * i);
}

[[gnu::always_inline]] inline void StoreRows(const __m128 (&rows)[4], float* matrix) {
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) _mm_storeu_ps(matrix + 4 * i, rows[i]);
}

/// The rows of the world matrix of a bone whose rotation is made, stored.
template <int Stride>
[[gnu::always_inline]] inline void ComposeRows(const float* position, const float* rotation, const float* parent,
                                               __m128 (&rows)[4], float* result) {
    __m128 parentRows[4];
    LoadRows(parent, parentRows);
    TurnRows<Stride>(position, rotation, parentRows, rows);
    StoreRows(rows, result);
}

}  // namespace

void SSEComposePositionOrientationWithParent(const float* position, const float* orientation, const float* parent,
                                             float* result) {
    float rotation[9];
    QuaternionToMatrix3x3(rotation, orientation);
    __m128 rows[4];
    ComposeRows<1>(position, rotation, parent, rows, result);
}

#ifdef __SSE2__

namespace {

template <int Stride>
[[gnu::always_inline]] inline void ComposeRowsWithComposite(const float* position, const float* rotation,
                                                            const float* parent, const float* inverseRest, float* world,
                                                            float* composite) {
    __m128 rows[4], product[4];
    ComposeRows<Stride>(position, rotation, parent, rows, world);
    SSEAffineRows(product, inverseRest, rows);
    SSECloseAffineRows(product);
    StoreRows(product, composite);
}

/// QuaternionToMatrix3x3 lane by lane, in the same operations and order, so to the bit.
[[gnu::always_inline]] inline void BuildRotationLanes(const float* const* orientations, FourRotations& result) {
    __m128 x = _mm_loadu_ps(orientations[0]), y = _mm_loadu_ps(orientations[1]), z = _mm_loadu_ps(orientations[2]),
           w = _mm_loadu_ps(orientations[3]);
    _MM_TRANSPOSE4_PS(x, y, z, w);
    const __m128 one = _mm_set1_ps(1), two = _mm_set1_ps(2);
    const __m128 elements[9] = {
        one - two * (y * y + z * z), two * (x * y - w * z),       two * (x * z + w * y),
        two * (x * y + w * z),       one - two * (x * x + z * z), two * (y * z - w * x),
        two * (x * z - w * y),       two * (y * z + w * x),       one - two * (x * x + y * y),
    };
#pragma GCC unroll 9
    for (int k = 0; k < 9; ++k) _mm_storeu_ps(result.Elements[k], elements[k]);
}

}  // namespace

void SSEBuildFourRotations(const float* const* orientations, FourRotations& result) {
    BuildRotationLanes(orientations, result);
}

void SSEComposeRotationWithComposite(const float* position, const float* rotation, const float* parent,
                                     const float* inverseRest, float* world, float* composite) {
    ComposeRowsWithComposite<FourRotations::kStride>(position, rotation, parent, inverseRest, world, composite);
}

// The same operations in the three-operand encoding, which spares the copies between registers.

[[gnu::target("avx")]] void AVXBuildFourRotations(const float* const* orientations, FourRotations& result) {
    BuildRotationLanes(orientations, result);
}

[[gnu::target("avx")]] void AVXComposeRotationWithComposite(const float* position, const float* rotation,
                                                            const float* parent, const float* inverseRest, float* world,
                                                            float* composite) {
    ComposeRowsWithComposite<FourRotations::kStride>(position, rotation, parent, inverseRest, world, composite);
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
    return CPUHasSSE() && __builtin_cpu_supports("avx");
#else
    return false;
#endif
}

std::vector<RotationRoutines> AvailableRotationRoutines() {
    std::vector<RotationRoutines> forms = {{GenericBuildFourRotations, GenericComposeRotationWithComposite}};
#ifdef __SSE2__
    if (CPUHasSSE()) forms.push_back({SSEBuildFourRotations, SSEComposeRotationWithComposite});
    if (AVXIsAvailable()) forms.push_back({AVXBuildFourRotations, AVXComposeRotationWithComposite});
#endif
    return forms;
}

void InstallBoneMatrixRoutines() {
    composeIdentitySlot.Set(CopyParent);
    composePositionSlot.Set(PlaceInParent);
    composePositionOrientationSlot.Set(GenericComposePositionOrientationWithParent);
    composeTransformSlot.Set(GenericComposeTransformWithParent);
    compositeMatrixSlot.Set(MultiplyComposite);
    compositeMatrixTransposedSlot.Set(MultiplyCompositeTransposed);
    const RotationRoutines fastest = AvailableRotationRoutines().back();
    fourRotationsSlot.Set(fastest.build);
    composeRotationCompositeSlot.Set(fastest.compose);
#ifdef __SSE__
    if (CPUHasSSE()) {
        composePositionOrientationSlot.Set(SSEComposePositionOrientationWithParent);
        composeTransformSlot.Set(SSEComposeTransformWithParent);
    }
#endif
}

}  // namespace sinew
