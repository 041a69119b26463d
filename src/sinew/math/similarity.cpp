#include "sinew/math/similarity.h"

#include "sinew/math/matrix3x3.h"
#include "sinew/math/matrix4x4.h"
#include "sinew/math/quaternion.h"

namespace sinew {

void InPlaceSimilarityTransformPosition(const float* affine, const float* linear, float* position) {
    TransformVector3x3(position, linear);
    VectorAdd3(position, position, affine);
}

void InPlaceSimilarityTransformOrientation(const float* linear, const float* inverseLinear, float* orientation) {
    const float length = VectorLength4(orientation);
    // Dividing by no length would leave NaNs in the data, where a zero control of a curve is to stay zero.
    if (length == 0) return;
    Normalize4(orientation);

    float rotation[9];
    QuaternionToMatrix3x3(rotation, orientation);
    InPlaceSimilarityTransformScaleShear(linear, inverseLinear, rotation);
    QuaternionFromMatrix3x3(orientation, rotation);
    VectorScale4(orientation, length);
}

void InPlaceSimilarityTransformScaleShear(const float* linear, const float* inverseLinear, float* scaleShear) {
    MatrixMultiply3x3(scaleShear, linear, scaleShear);
    MatrixMultiply3x3(scaleShear, scaleShear, inverseLinear);
}

void InPlaceSimilarityTransform(const float* affine, const float* linear, const float* inverseLinear, float* position,
                                float* orientation, float* scaleShear) {
    InPlaceSimilarityTransformPosition(affine, linear, position);
    InPlaceSimilarityTransformOrientation(linear, inverseLinear, orientation);
    InPlaceSimilarityTransformScaleShear(linear, inverseLinear, scaleShear);
}

void InPlaceSimilarityTransform4x3(const float* affine, const float* linear, const float* inverseLinear,
                                   float* matrix) {
    InPlaceSimilarityTransformPosition(affine, linear, matrix + 12);

    float part[9];
    GetLinearPart4x3(part, matrix);
    InPlaceSimilarityTransformScaleShear(linear, inverseLinear, part);
    SetLinearPart4x3(matrix, part);
}

}  // namespace sinew
