#pragma once

#include "engine/foundation/math/matrix.h"

namespace orvandel {

/// A rotation. As with matrices, `a * b` applies `b` first.
struct Quaternion {
    float w = 1, x = 0, y = 0, z = 0;

    constexpr Quaternion() = default;
    constexpr Quaternion(float w, float x, float y, float z) : w(w), x(x), y(y), z(z) {}

    /// `axis` has unit length; the angle is in radians.
    Quaternion(const Vector3& axis, float angle);
    explicit Quaternion(const Matrix3x3& rotation);

    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y + y * q.w + z * q.x - x * q.z, w * q.z + z * q.w + x * q.y - y * q.x};
    }
    constexpr Quaternion& operator*=(const Quaternion& q) { return *this = *this * q; }
    constexpr Quaternion operator*(float s) const { return {w * s, x * s, y * s, z * s}; }
    constexpr Quaternion operator+(const Quaternion& q) const { return {w + q.w, x + q.x, y + q.y, z + q.z}; }
    constexpr bool operator==(const Quaternion&) const = default;

    constexpr float Dot(const Quaternion& q) const { return w * q.w + x * q.x + y * q.y + z * q.z; }

    /// Both give the identity for a quaternion of zeros.
    Quaternion Inverted() const;
    Quaternion Normalized() const;

    constexpr Vector3 Rotate(const Vector3& v) const {
        const Vector3 axis(x, y, z);
        const Vector3 twice = axis.Cross(v) * 2;
        return v + twice * w + axis.Cross(twice);
    }

    Matrix3x3 ToMatrix() const;
};

/// At even speed along the shorter arc.
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

}  // namespace orvandel
