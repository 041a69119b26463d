#pragma once

#include "engine/foundation/math/scalar.h"

/// Plain vectors. Dividing by 0, or normalising a vector without length, sets every component to the largest float.
namespace orvandel {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    constexpr void Set(float newX, float newY) { *this = {newX, newY}; }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(const Vector2& v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2 operator-(const Vector2& v) const { return {x - v.x, y - v.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return s == 0 ? Vector2(FLT_MAX, FLT_MAX) : Vector2(x / s, y / s); }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
    constexpr Vector2& operator+=(const Vector2& v) { return *this = *this + v; }
    constexpr Vector2& operator-=(const Vector2& v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector2&) const = default;

    /// Component by component.
    constexpr Vector2 Scaled(const Vector2& v) const { return {x * v.x, y * v.y}; }

    constexpr float Dot(const Vector2& v) const { return x * v.x + y * v.y; }
    constexpr float LengthSquared() const { return Dot(*this); }
    float Length() const { return std::sqrt(LengthSquared()); }

    Vector2 Normalized() const { return *this / Length(); }

    /// Returns the old length.
    float Normalize() {
        const float length = Length();
        *this /= length;
        return length;
    }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    constexpr void Set(float newX, float newY, float newZ) { *this = {newX, newY, newZ}; }

    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const {
        return s == 0 ? Vector3(FLT_MAX, FLT_MAX, FLT_MAX) : Vector3(x / s, y / s, z / s);
    }
    friend constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
    constexpr Vector3& operator+=(const Vector3& v) { return *this = *this + v; }
    constexpr Vector3& operator-=(const Vector3& v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3&) const = default;

    /// Component by component.
    constexpr Vector3 Scaled(const Vector3& v) const { return {x * v.x, y * v.y, z * v.z}; }

    constexpr float Dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr Vector3 Cross(const Vector3& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    constexpr float LengthSquared() const { return Dot(*this); }
    float Length() const { return std::sqrt(LengthSquared()); }

    Vector3 Normalized() const { return *this / Length(); }

    /// Returns the old length.
    float Normalize() {
        const float length = Length();
        *this /= length;
        return length;
    }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(const Vector3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    constexpr Vector3 Xyz() const { return {x, y, z}; }

    constexpr Vector4 operator+(const Vector4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vector4 operator-(const Vector4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vector4&) const = default;

    constexpr float Dot(const Vector4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }
};

inline constexpr Vector3 kAxisX{1, 0, 0};
inline constexpr Vector3 kAxisY{0, 1, 0};
inline constexpr Vector3 kAxisZ{0, 0, 1};

constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {MinFloat(a.x, b.x), MinFloat(a.y, b.y), MinFloat(a.z, b.z)};
}

constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {MaxFloat(a.x, b.x), MaxFloat(a.y, b.y), MaxFloat(a.z, b.z)};
}

/// Two unit vectors perpendicular to `direction` and to each other.
inline void MakeOrthonormalBasis(Vector3& first, Vector3& second, Vector3 direction, bool directionIsUnit = false) {
    if (!directionIsUnit) direction.Normalize();
    first = std::abs(direction.x) >= std::abs(direction.y) ? Vector3(-direction.z, 0, direction.x)
                                                           : Vector3(0, direction.z, -direction.y);
    first.Normalize();
    second = direction.Cross(first);
}

}  // namespace orvandel
