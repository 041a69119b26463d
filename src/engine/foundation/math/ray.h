#pragma once

#include <optional>

#include "engine/foundation/math/bounds.h"

namespace orvandel {

struct Ray {
    Vector3 origin;
    Vector3 direction = kAxisZ;  // Of unit length.

    constexpr Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// A piece of a line, by its ends.
struct LineSegment {
    Vector3 start, end;

    constexpr Vector3 GetCenter() const { return start + (end - start) * 0.5f; }
};

/// A piece of a line, in the form that distance tests want.
struct Segment {
    Vector3 center;
    Vector3 direction;  // Of unit length.
    float halfLength;

    Segment(const Vector3& start, const Vector3& end);
};

/// Where the ray enters the box, which is its origin if it starts inside.
std::optional<Vector3> IntersectRayOrientedBox(const Ray& ray, const OrientedBox& box);

struct ClosestApproach {
    float squaredDistance;
    float rayParameter;      // From the ray's origin.
    float segmentParameter;  // From the segment's centre.
};

ClosestApproach SquaredDistanceRaySegment(const Ray& ray, const Segment& segment);

}  // namespace orvandel
