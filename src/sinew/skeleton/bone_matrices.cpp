#include "sinew/skeleton/bone_matrices.h"

#ifdef __SSE__
#include <xmmintrin.h>
#endif

#include "sinew/core/cpu_features.h"
#include "sinew/math/quaternion.h"

namespace sinew {

constinit RoutineSlot<ComposeIdentityRoutine> composeIdentitySlot{
    FirstUse<ComposeIdentityRoutine>::Stub<composeIdentitySlot, InstallBoneMatrixRoutines>};
constinit RoutineSlot<ComposePositionRoutine> composePositionSlot{
    FirstUse<ComposePositionRoutine>::Stub<composePositionSlot, InstallBoneMatrixRoutines>};
constinit RoutineSlot<ComposePositionOrientationRoutine> composePositionOrientationSlot{
    FirstUse<ComposePositionOrientationRoutine>::Stub<composePositionOrientationSlot, InstallBoneMatrixRoutines>};
constinit RoutineSlot<ComposeTransformRoutine> composeTransformSlot{
    FirstUse<ComposeTransformRoutine>::Stub<composeTransformSlot, InstallBoneMatrixRoutines>};
constinit RoutineSlot<CompositeMatrixRoutine> compositeMatrixSlot{
    FirstUse<CompositeMatrixRoutine>::Stub<compositeMatrixSlot, InstallBoneMatrixRoutines>};
constinit RoutineSlot<CompositeMatrixRoutine> compositeMatrixTransposedSlot{
    FirstUse<CompositeMatrixRoutine>::Stub<compositeMatrixTransposedSlot, InstallBoneMatrixRoutines>};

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

void GenericComposeTransformWithParent(const sinew_transform& transform, const float* parent, float* result) {
    float local[16];
    BuildCompositeTransform4x4(transform, local);
    MatrixMultiply4x3(result, local, parent);
}

#ifdef __SSE__

void SSEComposePositionOrientationWithParent(const float* position, const float* orientation, const float* parent,
                                             float* result) {
    float rotation[9];
    QuaternionToMatrix3x3(rotation, orientation);
    const __m128 rowX = _mm_loadu_ps(parent), rowY = _mm_loadu_ps(parent + 4), rowZ = _mm_loadu_ps(parent + 8);
    const auto turn = [&](float x, float y, float z) { return x * rowX + y * rowY + z * rowZ; };
    _mm_storeu_ps(result + 12, turn(position[0], position[1], position[2]) + _mm_loadu_ps(parent + 12));
    _mm_storeu_ps(result, turn(rotation[0], rotation[3], rotation[6]));
    _mm_storeu_ps(result + 4, turn(rotation[1], rotation[4], rotation[7]));
    _mm_storeu_ps(result + 8, turn(rotation[2], rotation[5], rotation[8]));
}

/// The SSE product takes its aligned path when the result and the parent are aligned too, as world poses keep them.
void SSEComposeTransformWithParent(const sinew_transform& transform, const float* parent, float* result) {
    alignas(16) float local[16];
    BuildCompositeTransform4x4(transform, local);
    MatrixMultiply4x3(result, local, parent);
}

#endif

void InstallBoneMatrixRoutines() {
    composeIdentitySlot.Set(CopyParent);
    composePositionSlot.Set(PlaceInParent);
    composePositionOrientationSlot.Set(GenericComposePositionOrientationWithParent);
    composeTransformSlot.Set(GenericComposeTransformWithParent);
    compositeMatrixSlot.Set(MultiplyComposite);
    compositeMatrixTransposedSlot.Set(MultiplyCompositeTransposed);
#ifdef __SSE__
    if (SSEIsAvailable()) {
        composePositionOrientationSlot.Set(SSEComposePositionOrientationWithParent);
        composeTransformSlot.Set(SSEComposeTransformWithParent);
    }
#endif
}

}  // namespace sinew
