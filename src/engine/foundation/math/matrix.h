#pragma once

#include "engine/foundation/math/vector.h"

/// Matrices are stored row by row, start as the identity and multiply column vectors.
namespace orvandel {

struct Matrix2x2 {
    float m[2][2] = {{1, 0}, {0, 1}};

    constexpr Matrix2x2() = default;

    /// Turns +X towards +Y.
    explicit Matrix2x2(float angle) : m{{std::cos(angle), -std::sin(angle)}, {std::sin(angle), std::cos(angle)}} {}

    constexpr Vector2 operator*(const Vector2& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y, m[1][0] * v.x + m[1][1] * v.y};
    }
};

/// A rotation in space. The menus also use it for plane transforms, and multiply row vectors: `point * matrix`.
struct Matrix3x3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    constexpr Matrix3x3() = default;
    constexpr Matrix3x3(const Vector3& row0, const Vector3& row1, const Vector3& row2)
        : m{{row0.x, row0.y, row0.z}, {row1.x, row1.y, row1.z}, {row2.x, row2.y, row2.z}} {}

    constexpr float& At(int row, int column) { return m[row][column]; }
    constexpr float At(int row, int column) const { return m[row][column]; }
    constexpr Vector3 Row(int i) const { return {m[i][0], m[i][1], m[i][2]}; }
    constexpr Vector3 Column(int i) const { return {m[0][i], m[1][i], m[2][i]}; }

    /// Ry(aboutY) x Rz(aboutZ) x Rx(aboutX), in radians. A quarter turn about +Y takes +Z to +X.
    void SetEulerYZX(float aboutY, float aboutZ, float aboutX);

    constexpr Vector3 operator*(const Vector3& v) const { return {Row(0).Dot(v), Row(1).Dot(v), Row(2).Dot(v)}; }
    friend constexpr Vector3 operator*(const Vector3& row, const Matrix3x3& matrix) {
        return matrix.Row(0) * row.x + matrix.Row(1) * row.y + matrix.Row(2) * row.z;
    }
    constexpr Matrix3x3 operator*(const Matrix3x3& other) const {
        return {Row(0) * other, Row(1) * other, Row(2) * other};
    }
    constexpr bool operator==(const Matrix3x3&) const = default;

    constexpr Matrix3x3 Transposed() const { return {Column(0), Column(1), Column(2)}; }
    constexpr float Determinant() const { return Row(0).Dot(Row(1).Cross(Row(2))); }

    /// All zeros when there is no inverse.
    Matrix3x3 Inverted() const;
};

/// The translation is in the fourth column.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    constexpr Matrix4x4() = default;

    // clang-format off
    constexpr Matrix4x4(float m00, float m01, float m02, float m03,
                        float m10, float m11, float m12, float m13,
                        float m20, float m21, float m22, float m23,
                        float m30, float m31, float m32, float m33)
        : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}} {}

    constexpr Matrix4x4(const Matrix3x3& linear, const Vector3& translation)
        : m{{linear.m[0][0], linear.m[0][1], linear.m[0][2], translation.x},
            {linear.m[1][0], linear.m[1][1], linear.m[1][2], translation.y},
            {linear.m[2][0], linear.m[2][1], linear.m[2][2], translation.z},
            {0, 0, 0, 1}} {}
    // clang-format on

    constexpr float& At(int row, int column) { return m[row][column]; }
    constexpr float At(int row, int column) const { return m[row][column]; }
    constexpr Vector4 Row(int i) const { return {m[i][0], m[i][1], m[i][2], m[i][3]}; }
    constexpr Vector4 Column(int i) const { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }
    constexpr Vector3 GetTranslation() const { return Column(3).Xyz(); }
    constexpr Matrix3x3 GetLinear() const { return {Row(0).Xyz(), Row(1).Xyz(), Row(2).Xyz()}; }
    const float* Data() const { return &m[0][0]; }

    Matrix4x4 operator*(const Matrix4x4& other) const;
    constexpr Vector4 operator*(const Vector4& v) const {
        return {Row(0).Dot(v), Row(1).Dot(v), Row(2).Dot(v), Row(3).Dot(v)};
    }
    constexpr bool operator==(const Matrix4x4&) const = default;

    /// Without the perspective division.
    constexpr Vector3 TransformPoint(const Vector3& point) const { return (*this * Vector4(point, 1)).Xyz(); }
    constexpr Vector3 TransformDirection(const Vector3& direction) const { return GetLinear() * direction; }

    Matrix4x4 Transposed() const;

    /// All zeros when the determinant is within `FLT_EPSILON` of 0.
    Matrix4x4 Inverted() const;
};

}  // namespace orvandel
