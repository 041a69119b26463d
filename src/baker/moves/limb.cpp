#include "baker/moves/limb.h"

#include <algorithm>

namespace baker {
namespace {

using namespace orvandel;

/// Turns X to `along`, and Y as near to `axis` as it then can.
Quaternion Frame(const Vector3& along, const Vector3& axis) {
    const Vector3 x = along.Normalized();
    const Vector3 z = x.Cross(axis).Normalized();
    return Quaternion(Matrix3x3(x, z.Cross(x), z)).Inverted();
}

}  // namespace

Limb::Bend Limb::Solve(const Vector3& reach, const Vector3& hinge) const {
    const float a = upper.Length();
    const float b = lower.Length();
    const float distance = std::clamp(reach.Length(), std::abs(a - b) + 0.01f, a + b);
    const Vector3 along = reach.Normalized();
    const Vector3 axis = along.Cross(hinge).Normalized();

    const float toHinge = (a * a - b * b + distance * distance) / (2 * distance);
    const Vector3 joint = along * toHinge + axis.Cross(along) * std::sqrt(std::max(a * a - toHinge * toHinge, 0.0f));
    const Vector3 restAxis = (upper + lower).Cross(restHinge);
    return {Frame(joint, axis) * Frame(upper, restAxis).Inverted(),
            Frame(along * distance - joint, axis) * Frame(lower, restAxis).Inverted()};
}

}  // namespace baker
