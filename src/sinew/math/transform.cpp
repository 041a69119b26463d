#include "sinew/math/transform.h"

#include "sinew/math/matrix3x3.h"
#include "sinew/math/quaternion.h"
#include "sinew/math/similarity.h"

namespace sinew {
namespace {

// On the sum of a component's absolute differences from the identity.
constexpr float kPositionTolerance = 0.001f;
constexpr float kOrientationTolerance = 0.0001f;
constexpr float kScaleShearTolerance = 0.001f;

void WriteLinearRows(const sinew_transform& transform, bool withScaleShear, int32_t stride, float* result) {
    float linear[9];
    QuaternionToMatrix3x3(linear, transform.Orientation);
    if (withScaleShear) MatrixMultiply3x3(linear, linear, transform.ScaleShear);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) result[row * stride + column] = linear[3 * column + row];
    }
}

}  // namespace

void SetTransform(sinew_transform& transform, const float* position, const float* orientation,
                  const float* scaleShear) {
    transform.Flags = HasPosition | HasOrientation | HasScaleShear;
    VectorCopy3(transform.Position, position);
    VectorCopy4(transform.Orientation, orientation);
    MatrixCopy3x3(transform.ScaleShear, scaleShear);
}

void SetTransformWithIdentityCheck(sinew_transform& transform, const float* position, const float* orientation,
                                   const float* scaleShear) {
    SetTransform(transform, position, orientation, scaleShear);
    UpdateTransformFlags(transform);
}

void UpdateTransformFlags(sinew_transform& transform) {
    uint32_t flags = 0;
    if (!AreClose(3, transform.Position, kZeroVector3, kPositionTolerance)) flags |= HasPosition;
    if (!AreClose(4, transform.Orientation, kIdentityQuaternion, kOrientationTolerance)) flags |= HasOrientation;
    if (!AreClose(9, transform.ScaleShear, kIdentity3x3, kScaleShearTolerance)) flags |= HasScaleShear;
    transform.Flags = flags;
}

float GetTransformDeterminant(const sinew_transform& transform) {
    return MatrixDeterminant3x3(transform.ScaleShear);
}

void TransformVectorInPlace(float* vector, const sinew_transform& transform) {
    TransformVector3x3(vector, transform.ScaleShear);
    RotateVectorByQuaternion(vector, transform.Orientation);
}

void TransformVectorInPlaceTransposed(float* vector, const sinew_transform& transform) {
    float conjugate[4];
    QuaternionConjugate(conjugate, transform.Orientation);
    RotateVectorByQuaternion(vector, conjugate);
    TransformVectorTransposed3x3(vector, transform.ScaleShear);
}

void TransformVector(float* result, const sinew_transform& transform, const float* vector) {
    VectorCopy3(result, vector);
    TransformVectorInPlace(result, transform);
}

void TransformPointInPlace(float* point, const sinew_transform& transform) {
    TransformPoint(point, transform, point);
}

void TransformPoint(float* result, const sinew_transform& transform, const float* point) {
    float turned[3];
    TransformVector(turned, transform, point);
    VectorAdd3(result, turned, transform.Position);
}

void MultiplyTransform(sinew_transform& result, const sinew_transform& a, const sinew_transform& b) {
    sinew_transform product;
    product.Flags = a.Flags | b.Flags;
    TransformPoint(product.Position, a, b.Position);
    QuaternionMultiply(product.Orientation, a.Orientation, b.Orientation);

    // a's scale/shear has to move past b's rotation: Ra Sa Rb Sb = Ra Rb (Rb' Sa Rb Sb).
    float rotationB[9];
    QuaternionToMatrix3x3(rotationB, b.Orientation);
    MatrixMultiply3x3(product.ScaleShear, rotationB, b.ScaleShear);
    MatrixMultiply3x3(product.ScaleShear, a.ScaleShear, product.ScaleShear);
    MatrixMultiply3x3Transpose(product.ScaleShear, rotationB, product.ScaleShear);
    result = product;
}

void PreMultiplyTransform(sinew_transform& transform, const sinew_transform& pre) {
    MultiplyTransform(transform, pre, transform);
}

void PostMultiplyTransform(sinew_transform& transform, const sinew_transform& post) {
    MultiplyTransform(transform, transform, post);
}

void PreMultiplyByInverseTransform(sinew_transform& transform, const sinew_transform& other) {
    sinew_transform inverse;
    BuildInverseTransform(inverse, other);
    PreMultiplyTransform(transform, inverse);
}

void LinearBlendTransform(sinew_transform& result, const sinew_transform& a, float t, const sinew_transform& b) {
    sinew_transform blend = kIdentityTransform;
    blend.Flags = a.Flags | b.Flags;
    if (blend.Flags & HasPosition) ScaleVectorPlusScaleVector3(blend.Position, 1 - t, a.Position, t, b.Position);
    if (blend.Flags & HasOrientation) {
        // b's rotation is taken on a's side, so that the blend leaves a as it stands.
        float near[4];
        VectorCopy4(near, b.Orientation);
        if (VectorInnerProduct4(a.Orientation, near) < 0) VectorScale4(near, -1);
        ScaleVectorPlusScaleVector4(blend.Orientation, 1 - t, a.Orientation, t, near);
        if (VectorInnerProduct4(blend.Orientation, blend.Orientation) == 0) {
            VectorCopy4(blend.Orientation, a.Orientation);
        } else {
            Normalize4(blend.Orientation);
        }
    }
    if (blend.Flags & HasScaleShear)
        ScaleMatrixPlusScaledMatrix(blend.ScaleShear, 1 - t, a.ScaleShear, t, b.ScaleShear);
    result = blend;
}

void BuildInverseTransform(sinew_transform& result, const sinew_transform& source) {
    sinew_transform inverse = kIdentityTransform;
    QuaternionConjugate(inverse.Orientation, source.Orientation);

    // The inverse scale/shear is applied before the inverse rotation, so it is turned: R inverse(S) R'.
    float rotation[9];
    QuaternionToMatrix3x3(rotation, inverse.Orientation);
    MatrixInvert3x3(inverse.ScaleShear, source.ScaleShear);
    MatrixMultiply3x3(inverse.ScaleShear, inverse.ScaleShear, rotation);
    MatrixMultiply3x3Transpose(inverse.ScaleShear, rotation, inverse.ScaleShear);

    TransformVector(inverse.Position, inverse, source.Position);
    VectorScale3(inverse.Position, -1);
    UpdateTransformFlags(inverse);
    result = inverse;
}

void SimilarityTransform(sinew_transform& transform, const float* affine, const float* linear,
                         const float* inverseLinear) {
    InPlaceSimilarityTransform(affine, linear, inverseLinear, transform.Position, transform.Orientation,
                               transform.ScaleShear);
    UpdateTransformFlags(transform);
}

void BuildCompositeTransform(const sinew_transform& transform, int32_t stride, float* result) {
    WriteLinearRows(transform, true, stride, result);
}

void BuildCompositeTransform4x4(const sinew_transform& transform, float* result) {
    WriteLinearRows(transform, transform.Flags & HasScaleShear, 4, result);
    result[3] = result[7] = result[11] = 0;
    VectorCopy3(result + 12, transform.Position);
    result[15] = 1;
}

void BuildCompositeTransform4x3(const sinew_transform& transform, float* result) {
    WriteLinearRows(transform, transform.Flags & HasScaleShear, 3, result);
    VectorCopy3(result + 9, transform.Position);
}

}  // namespace sinew
