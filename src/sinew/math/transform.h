#pragma once

#include <cstdint>

namespace sinew {

/// A clear flag promises that the component holds its identity value, so that work on it can be skipped.
enum sinew_transform_flags : uint32_t { HasPosition = 1, HasOrientation = 2, HasScaleShear = 4 };

/// A local placement, the same in memory and in files: a point is scaled and sheared, then rotated, then moved.
/// In the operations below the result comes first and may be one of the sources.
struct sinew_transform {
    uint32_t Flags;
    float Position[3];
    float Orientation[4];
    float ScaleShear[9];
};

inline constexpr sinew_transform kIdentityTransform = {0, {0, 0, 0}, {0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}};

inline void MakeIdentity(sinew_transform& transform) {
    transform = kIdentityTransform;
}

/// The start of a weighted sum: even the quaternion's w is zero.
inline void ZeroTransform(sinew_transform& transform) {
    transform = {};
}

/// Sets all three flags without looking at the values.
void SetTransform(sinew_transform& transform, const float* position, const float* orientation, const float* scaleShear);
void SetTransformWithIdentityCheck(sinew_transform& transform, const float* position, const float* orientation,
                                   const float* scaleShear);
void UpdateTransformFlags(sinew_transform& transform);

float GetTransformDeterminant(const sinew_transform& transform);

void TransformVectorInPlace(float* vector, const sinew_transform& transform);
void TransformVectorInPlaceTransposed(float* vector, const sinew_transform& transform);
void TransformVector(float* result, const sinew_transform& transform, const float* vector);
void TransformPointInPlace(float* point, const sinew_transform& transform);
void TransformPoint(float* result, const sinew_transform& transform, const float* point);

/// b followed by a.
void MultiplyTransform(sinew_transform& result, const sinew_transform& a, const sinew_transform& b);
void PreMultiplyTransform(sinew_transform& transform, const sinew_transform& pre);
void PostMultiplyTransform(sinew_transform& transform, const sinew_transform& post);
void PreMultiplyByInverseTransform(sinew_transform& transform, const sinew_transform& other);

/// The orientations are blended on one hemisphere, a's. Where they cancel out, the result takes a's orientation.
void LinearBlendTransform(sinew_transform& result, const sinew_transform& a, float t, const sinew_transform& b);

/// A singular scale/shear has no inverse and is taken as the identity.
void BuildInverseTransform(sinew_transform& result, const sinew_transform& source);

void SimilarityTransform(sinew_transform& transform, const float* affine, const float* linear,
                         const float* inverseLinear);

/// The linear part for row vectors, as three rows whose starts are `stride` floats apart. Ignores the flags.
void BuildCompositeTransform(const sinew_transform& transform, int32_t stride, float* result);
void BuildCompositeTransform4x4(const sinew_transform& transform, float* result);

/// Four rows of three floats.
void BuildCompositeTransform4x3(const sinew_transform& transform, float* result);

/// For a bone, a pose entry or any other record with a Transform.
template <class Record>
void BuildRecordCompositeTransform4x4(const Record& record, float* result) {
    BuildCompositeTransform4x4(record.Transform, result);
}

}  // namespace sinew
