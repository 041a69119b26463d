#pragma once

#include "engine/foundation/math/matrix.h"

namespace orvandel {

/// A box along the axes. It starts empty, and an empty box stays empty under any transform.
struct BoundingBox {
    Vector3 minimum{FLT_MAX, FLT_MAX, FLT_MAX};
    Vector3 maximum{-FLT_MAX, -FLT_MAX, -FLT_MAX};

    constexpr BoundingBox() = default;
    constexpr BoundingBox(const Vector3& minimum, const Vector3& maximum) : minimum(minimum), maximum(maximum) {}

    constexpr void Reset() { *this = {}; }
    constexpr bool IsEmpty() const { return minimum.x > maximum.x || minimum.y > maximum.y || minimum.z > maximum.z; }

    /// The origin, for an empty box.
    constexpr Vector3 GetCenter() const { return (minimum + maximum) * 0.5f; }

    /// Bits 0, 1 and 2 of the index choose the maximum in x, y and z.
    constexpr Vector3 GetCorner(int index) const {
        return {index & 1 ? maximum.x : minimum.x, index & 2 ? maximum.y : minimum.y,
                index & 4 ? maximum.z : minimum.z};
    }

    constexpr BoundingBox operator+(const BoundingBox& other) const {
        return {Min(minimum, other.minimum), Max(maximum, other.maximum)};
    }
    constexpr void Merge(const BoundingBox& other) { *this = *this + other; }
    constexpr void Merge(const Vector3& point) { Merge(BoundingBox(point, point)); }

    /// The box around the eight transformed corners.
    [[nodiscard]] constexpr BoundingBox Transform(const Matrix4x4& matrix) const {
        BoundingBox result;
        if (IsEmpty()) return result;
        for (int corner = 0; corner < 8; ++corner) result.Merge(matrix.TransformPoint(GetCorner(corner)));
        return result;
    }

    constexpr bool operator==(const BoundingBox&) const = default;
};

struct BoundingSphere {
    Vector3 center;
    float radius = 0;
};

struct OrientedBox {
    Vector3 center;
    Vector3 axes[3] = {kAxisX, kAxisY, kAxisZ};
    Vector3 halfExtents;
};

}  // namespace orvandel
