#include "baker/figures/sculpt/shape.h"

#include <algorithm>

namespace baker {
namespace {

constexpr float kFar = 1e6f;

/// The lesser of two distances, with a fillet where they are within `blend` of each other.
float Melt(float a, float b, float blend) {
    const float overlap = blend - std::abs(a - b);
    return std::min(a, b) - (overlap > 0 ? overlap * overlap / (4 * blend) : 0);
}

float BallDistance(const Vector3& point, const Vector3& radii) {
    const Vector3 inverse(1 / radii.x, 1 / radii.y, 1 / radii.z);
    const float level = point.Scaled(inverse).Length();
    const float slope = point.Scaled(inverse).Scaled(inverse).Length();
    // Inside a flat ball the estimate points to the rim, though the faces are much nearer.
    const float deepest = std::min({radii.x, radii.y, radii.z}) * std::sqrt(std::max(1 - level * level, 0.0f));
    return slope > 0 ? std::max(level * (level - 1) / slope, -deepest) : -deepest;
}

float BoxDistance(const Vector3& point, const Vector3& half, float rounding) {
    const Vector3 out = Max(point, -point) - half + Vector3(rounding, rounding, rounding);
    return Max(out, {}).Length() + std::min(std::max({out.x, out.y, out.z}), 0.0f) - rounding;
}

/// An oval in the XZ plane; `radii.y` stretches its section into a band.
float RingDistance(const Vector3& point, const Vector3& radii, float thickness) {
    const float across = BallDistance({point.x, 0, point.z}, {radii.x, kFar, radii.z});
    return Vector2(across, std::max(std::abs(point.y) - radii.y, 0.0f)).Length() - thickness;
}

}  // namespace

Vector3 Shape::Normal(const Vector3& point, float smoothing) const {
    Vector3 slope;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 step;
        step[axis] = smoothing;
        slope[axis] = Evaluate(point + step, false) - Evaluate(point - step, false);
    }
    return slope.LengthSquared() > 0 ? slope.Normalized() : orvandel::kAxisY;
}

float Shape::Evaluate(Vector3 point, bool withCuts) const {
    if (mirrored) point.x = std::abs(point.x);
    point = unturn.Rotate(point - origin).Scaled(inverseScale);
    float distance = LocalDistance(point, withCuts) * leastScale - grow;
    if (pleats.x > 0) {
        const float depth = pleats.y * Vector2(point.x, point.z).Length() / 10;
        distance -= depth * std::cos(pleats.x * std::atan2(point.x, point.z));
    }
    return distance;
}

float Shape::LocalDistance(const Vector3& point, bool withCuts) const {
    switch (kind) {
    case Kind::Group: return GroupDistance(point, withCuts);
    case Kind::Ball: return BallDistance(point, size);
    case Kind::Box: return BoxDistance(point, size, rounding);
    case Kind::Ring: return RingDistance(point, size, rounding);
    case Kind::Limb: return LimbDistance(point);
    case Kind::Beyond: return -point.Dot(size);
    }
    return kFar;
}

float Shape::GroupDistance(const Vector3& point, bool withCuts) const {
    float distance = kFar;
    for (const Shape& member : members) {
        if (member.role == Role::Add) {
            const Vector3 seen(member.mirrored ? std::abs(point.x) : point.x, point.y, point.z);
            if ((seen - member.centre).Length() - member.reach > std::max(distance, 0.0f) + member.blend) continue;
            distance = Melt(distance, member.Evaluate(point, withCuts), member.blend);
        } else if (withCuts || member.role == Role::Carve) {
            const float other = member.Evaluate(point, withCuts);
            distance = -Melt(-distance, member.role == Role::Keep ? -other : other, member.blend);
        }
    }
    return distance;
}

float Shape::LimbDistance(const Vector3& point) const {
    float distance = kFar;
    for (size_t i = 1; i < knots.size(); ++i) {
        const Knot &from = knots[i - 1], &to = knots[i];
        const Vector3 along = to.at - from.at;
        const float t = std::clamp((point - from.at).Dot(along) / std::max(along.LengthSquared(), 1e-6f), 0.0f, 1.0f);
        distance = std::min(distance, (point - from.at - along * t).Length() - std::lerp(from.radius, to.radius, t));
    }
    return distance;
}

}  // namespace baker
