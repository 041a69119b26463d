#include "engine/foundation/math/ray.h"

namespace orvandel {

Segment::Segment(const Vector3& start, const Vector3& end)
    : center(LineSegment{start, end}.GetCenter()), direction(end - start), halfLength(direction.Normalize() / 2) {
    if (halfLength == 0) direction = kAxisX;
}

std::optional<Vector3> IntersectRayOrientedBox(const Ray& ray, const OrientedBox& box) {
    float enter = 0;
    float leave = FLT_MAX;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = (ray.origin - box.center).Dot(box.axes[axis]);
        const float speed = ray.direction.Dot(box.axes[axis]);
        const float extent = box.halfExtents[axis];
        if (speed == 0) {
            if (std::abs(offset) > extent) return std::nullopt;
            continue;
        }
        const float a = (-extent - offset) / speed;
        const float b = (extent - offset) / speed;
        enter = MaxFloat(enter, MinFloat(a, b));
        leave = MinFloat(leave, MaxFloat(a, b));
    }
    if (enter > leave) return std::nullopt;
    return ray.PointAt(enter);
}

ClosestApproach SquaredDistanceRaySegment(const Ray& ray, const Segment& segment) {
    const Vector3 toCenter = segment.center - ray.origin;
    const float cosine = ray.direction.Dot(segment.direction);
    const float centerOnRay = toCenter.Dot(ray.direction);
    const float originOnSegment = -toCenter.Dot(segment.direction);
    const auto onRay = [&](float s) { return MaxFloat(0, centerOnRay + s * cosine); };
    const auto onSegment = [&](float r) {
        return ClampFloat(-segment.halfLength, originOnSegment + r * cosine, segment.halfLength);
    };

    // Start from where the two whole lines pass closest; clamping each in turn then settles on the nearest pair.
    const float sineSquared = 1 - cosine * cosine;
    const float onLine = sineSquared > FLT_EPSILON ? (centerOnRay + originOnSegment * cosine) / sineSquared : 0;
    const float s = onSegment(MaxFloat(0, onLine));
    const float r = onRay(s);
    return {(segment.center + segment.direction * s - ray.PointAt(r)).LengthSquared(), r, s};
}

}  // namespace orvandel
