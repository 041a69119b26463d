#pragma once

/// A bone's world matrix from its local transform and its parent's world matrix, specialised by what the transform
/// holds so that identity parts cost nothing. The result comes last and must not be the parent; nothing needs more
/// than a float's alignment.

#include "sinew/math/matrix4x4.h"
#include "sinew/math/transform.h"

namespace sinew {

inline void ComposeIdentityWithParent(const float* parent, float* result) {
    MatrixCopy4x4(result, parent);
}

void ComposePositionWithParent(const float* position, const float* parent, float* result);

/// The quaternion is used as it stands. The first uses SSE where there is any; both give the same bits.
void ComposePositionOrientationWithParent(const float* position, const float* orientation, const float* parent,
                                          float* result);
void GenericComposePositionOrientationWithParent(const float* position, const float* orientation, const float* parent,
                                                 float* result);

void ComposeTransformWithParent(const sinew_transform& transform, const float* parent, float* result);

/// Picks one of the above by the transform's flags.
inline void BuildWorldMatrix(const sinew_transform& transform, const float* parent, float* result) {
    if (transform.Flags & HasScaleShear) {
        ComposeTransformWithParent(transform, parent, result);
    } else if (transform.Flags & HasOrientation) {
        ComposePositionOrientationWithParent(transform.Position, transform.Orientation, parent, result);
    } else if (transform.Flags & HasPosition) {
        ComposePositionWithParent(transform.Position, parent, result);
    } else {
        ComposeIdentityWithParent(parent, result);
    }
}

inline void BuildCompositeMatrix(const float* inverseRest, const float* world, float* result) {
    MatrixMultiply4x3(result, inverseRest, world);
}

/// The result is three rows of four floats.
inline void BuildCompositeMatrixTransposed(const float* inverseRest, const float* world, float* result) {
    MatrixMultiply4x3Transpose(result, inverseRest, world);
}

}  // namespace sinew
