#pragma once

/// Changes of basis, in place. The new basis is given as an offset (affine), a 3x3 (linear) and that 3x3's inverse.

namespace sinew {

void InPlaceSimilarityTransformPosition(const float* affine, const float* linear, float* position);

/// The quaternion keeps its length; one of no length, which has no rotation to change, stays zero.
void InPlaceSimilarityTransformOrientation(const float* linear, const float* inverseLinear, float* orientation);

void InPlaceSimilarityTransformScaleShear(const float* linear, const float* inverseLinear, float* scaleShear);

void InPlaceSimilarityTransform(const float* affine, const float* linear, const float* inverseLinear, float* position,
                                float* orientation, float* scaleShear);

void InPlaceSimilarityTransform4x3(const float* affine, const float* linear, const float* inverseLinear, float* matrix);

}  // namespace sinew
