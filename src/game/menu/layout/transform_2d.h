#pragma once

#include "engine/foundation/math/matrix.h"
#include "engine/foundation/math/rect.h"
#include "game/services/engine_names.h"

/// Flat affine transforms. Unlike the engine's own, these multiply row vectors: row 2 is the translation, and in
/// `a * b` it is `a` that acts first.
namespace tavrolo {

constexpr Matrix3x3 MakeScaleMatrix2D(const Vector2& scale) {
    return {{scale.x, 0, 0}, {0, scale.y, 0}, {0, 0, 1}};
}

constexpr Matrix3x3 MakeTranslationMatrix2D(const Vector2& offset) {
    return {{1, 0, 0}, {0, 1, 0}, {offset.x, offset.y, 1}};
}

/// Anticlockwise on screen.
inline Matrix3x3 MakeRotationMatrix2D(float radians) {
    Matrix3x3 rotation;
    if (radians != 0) rotation.SetEulerYZX(0, radians, 0);
    return rotation;
}

inline Vector2 GetScale2D(const Matrix3x3& matrix) {
    return {Vector2(matrix.At(0, 0), matrix.At(0, 1)).Length(), Vector2(matrix.At(1, 0), matrix.At(1, 1)).Length()};
}

/// Whether it squashes an axis to nothing.
inline bool IsDegenerate2D(const Matrix3x3& matrix) {
    const Vector2 scale = GetScale2D(matrix);
    return scale.x == 0 || scale.y == 0;
}

constexpr Vector2 TransformPoint2D(const Matrix3x3& matrix, const Vector2& point) {
    const Vector3 result = Vector3(point.x, point.y, 1) * matrix;
    return {result.x, result.y};
}

inline Vector2 InverseTransformPoint2D(const Matrix3x3& matrix, const Vector2& point) {
    return TransformPoint2D(matrix.Inverted(), point);
}

/// The upright rectangle around the transformed one.
constexpr FloatRect TransformBounds2D(const Matrix3x3& matrix, const FloatRect& rect) {
    FloatRect bounds(TransformPoint2D(matrix, rect.Position()), {});
    bounds.Merge({TransformPoint2D(matrix, {rect.Right(), rect.y}), {}});
    bounds.Merge({TransformPoint2D(matrix, {rect.Right(), rect.Bottom()}), {}});
    bounds.Merge({TransformPoint2D(matrix, {rect.x, rect.Bottom()}), {}});
    return bounds;
}

}  // namespace tavrolo
