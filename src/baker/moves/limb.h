#pragma once

#include "baker/snw/scene.h"

namespace baker {

/// Two bones with a hinge between them: an arm or a leg. Neither is rotated at rest.
struct Limb {
    struct Bend {
        Quaternion upper;
        Quaternion lower;
    };

    float Length() const { return upper.Length() + lower.Length(); }

    /// The bones' orientations that put the limb's end at `reach` from its root, or as near as it gets, with the
    /// hinge pointing towards `hinge`. All are in one space.
    Bend Solve(const Vector3& reach, const Vector3& hinge) const;

    /// At rest: from the root to the hinge, from there to the end, and the way in which the hinge points.
    Vector3 upper;
    Vector3 lower;
    Vector3 restHinge;
};

}  // namespace baker
