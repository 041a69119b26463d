#include "sinew/skeleton/bone_matrices.h"

#ifdef __SSE__
#include <xmmintrin.h>
#endif

#include "sinew/math/quaternion.h"

namespace sinew {
namespace {

/// One column of (x, y, z, 0) times the parent.
float TurnByParent(float x, float y, float z, const float* parent, int column) {
    return x * parent[column] + y * parent[4 + column] + z * parent[8 + column];
}

float PlaceByParent(const float* position, const float* parent, int column) {
    return TurnByParent(position[0], position[1], position[2], parent, column) + parent[12 + column];
}

}  // namespace

void ComposePositionWithParent(const float* position, const float* parent, float* result) {
    MatrixCopy4x4(result, parent);
    for (int column = 0; column < 3; ++column) result[12 + column] = PlaceByParent(position, parent, column);
}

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

void ComposePositionOrientationWithParent(const float* position, const float* orientation, const float* parent,
                                          float* result) {
#ifdef __SSE__
    float rotation[9];
    QuaternionToMatrix3x3(rotation, orientation);
    const __m128 rowX = _mm_loadu_ps(parent), rowY = _mm_loadu_ps(parent + 4), rowZ = _mm_loadu_ps(parent + 8);
    const auto turn = [&](float x, float y, float z) { return x * rowX + y * rowY + z * rowZ; };
    _mm_storeu_ps(result + 12, turn(position[0], position[1], position[2]) + _mm_loadu_ps(parent + 12));
    _mm_storeu_ps(result, turn(rotation[0], rotation[3], rotation[6]));
    _mm_storeu_ps(result + 4, turn(rotation[1], rotation[4], rotation[7]));
    _mm_storeu_ps(result + 8, turn(rotation[2], rotation[5], rotation[8]));
#else
    GenericComposePositionOrientationWithParent(position, orientation, parent, result);
#endif
}

void ComposeTransformWithParent(const sinew_transform& transform, const float* parent, float* result) {
    float local[16];
    BuildCompositeTransform4x4(transform, local);
    MatrixMultiply4x3(result, local, parent);
}

}  // namespace sinew
