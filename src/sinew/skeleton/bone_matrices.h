#pragma once

/// A bone's world matrix from its local transform and its parent's world matrix, specialised by what the transform
/// holds so that identity parts cost nothing, and its skinning matrix from the world matrix. Each goes through a
/// routine slot (see routine_slot.h) that holds the generic routine or, where the processor has SSE, its SSE form;
/// both give the same bits. The result comes last and must not be the parent; nothing needs more than a float's
/// alignment.

#include <vector>

#include "sinew/math/matrix4x4.h"
#include "sinew/math/transform.h"

namespace sinew {

using ComposeIdentityRoutine = void (*)(const float* parent, float* result);
using ComposePositionRoutine = void (*)(const float* position, const float* parent, float* result);
using ComposePositionOrientationRoutine = void (*)(const float* position, const float* orientation, const float* parent,
                                                   float* result);
using ComposeTransformRoutine = void (*)(const sinew_transform& transform, const float* parent, float* result);
using CompositeMatrixRoutine = void (*)(const float* inverseRest, const float* world, float* result);

/// Four rotation matrices made together from four quaternions, each as QuaternionToMatrix3x3 makes it: element k of
/// matrix j is Elements[k][j], so that the four are made lane by lane. Matrix(j) is where matrix j starts; its
/// elements lie kStride floats apart.
struct FourRotations {
    static constexpr int32_t kStride = 4;
    float Elements[9][kStride];
    const float* Matrix(int32_t j) const { return &Elements[0][j]; }
};
using FourRotationsRoutine = void (*)(const float* const* orientations, FourRotations& result);
using ComposeRotationCompositeRoutine = void (*)(const float* position, const float* rotation, const float* parent,
                                                 const float* inverseRest, float* world, float* composite);

extern RoutineSlot<ComposeIdentityRoutine> composeIdentitySlot;
extern RoutineSlot<ComposePositionRoutine> composePositionSlot;
extern RoutineSlot<ComposePositionOrientationRoutine> composePositionOrientationSlot;
extern RoutineSlot<ComposeTransformRoutine> composeTransformSlot;
extern RoutineSlot<CompositeMatrixRoutine> compositeMatrixSlot;
extern RoutineSlot<CompositeMatrixRoutine> compositeMatrixTransposedSlot;
extern RoutineSlot<FourRotationsRoutine> fourRotationsSlot;
extern RoutineSlot<ComposeRotationCompositeRoutine> composeRotationCompositeSlot;

/// Fills the eight slots. The first call through an empty slot does this itself.
void InstallBoneMatrixRoutines();

inline void ComposeIdentityWithParent(const float* parent, float* result) {
    composeIdentitySlot.Get()(parent, result);
}

/// The parent with its translation moved by the position.
inline void ComposePositionWithParent(const float* position, const float* parent, float* result) {
    composePositionSlot.Get()(position, parent, result);
}

/// The quaternion is used as it stands, and the last column comes from the parent.
inline void ComposePositionOrientationWithParent(const float* position, const float* orientation, const float* parent,
                                                 float* result) {
    composePositionOrientationSlot.Get()(position, orientation, parent, result);
}

inline void ComposeTransformWithParent(const sinew_transform& transform, const float* parent, float* result) {
    composeTransformSlot.Get()(transform, parent, result);
}

inline void BuildCompositeMatrix(const float* inverseRest, const float* world, float* result) {
    compositeMatrixSlot.Get()(inverseRest, world, result);
}

/// The result is three rows of four floats.
inline void BuildCompositeMatrixTransposed(const float* inverseRest, const float* world, float* result) {
    compositeMatrixTransposedSlot.Get()(inverseRest, world, result);
}

/// The rotations of the four quaternions that `orientations` points to.
inline void BuildFourRotations(const float* const* orientations, FourRotations& result) {
    fourRotationsSlot.Get()(orientations, result);
}

/// ComposePositionOrientationWithParent into `world`, then BuildCompositeMatrix from it into `composite`, in one go,
/// with the quaternion's rotation made beforehand, by BuildFourRotations: `rotation` is one of its matrices. Made four
/// lanes wide, the conversion costs each bone a quarter of its scalar operations.
inline void ComposeRotationWithComposite(const float* position, const float* rotation, const float* parent,
                                         const float* inverseRest, float* world, float* composite) {
    composeRotationCompositeSlot.Get()(position, rotation, parent, inverseRest, world, composite);
}

/// The plain routines behind the slots, and the SSE and AVX forms that take their place.
void GenericComposePositionOrientationWithParent(const float* position, const float* orientation, const float* parent,
                                                 float* result);
void GenericComposeTransformWithParent(const sinew_transform& transform, const float* parent, float* result);
void SSEComposePositionOrientationWithParent(const float* position, const float* orientation, const float* parent,
                                             float* result);
void SSEComposeTransformWithParent(const sinew_transform& transform, const float* parent, float* result);
void GenericBuildFourRotations(const float* const* orientations, FourRotations& result);
void GenericComposeRotationWithComposite(const float* position, const float* rotation, const float* parent,
                                         const float* inverseRest, float* world, float* composite);
void SSEBuildFourRotations(const float* const* orientations, FourRotations& result);
void SSEComposeRotationWithComposite(const float* position, const float* rotation, const float* parent,
                                     const float* inverseRest, float* world, float* composite);
void AVXBuildFourRotations(const float* const* orientations, FourRotations& result);
void AVXComposeRotationWithComposite(const float* position, const float* rotation, const float* parent,
                                     const float* inverseRest, float* world, float* composite);
bool AVXIsAvailable();

/// One form of the two routines that make bones from rotations four at a time.
struct RotationRoutines {
    FourRotationsRoutine build;
    ComposeRotationCompositeRoutine compose;
};

/// The forms that this processor runs, the plain one first and the fastest last.
std::vector<RotationRoutines> AvailableRotationRoutines();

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

}  // namespace sinew
