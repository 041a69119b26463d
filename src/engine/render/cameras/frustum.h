#pragma once

#include <array>

#include "engine/foundation/math/bounds.h"

namespace orvandel {

enum class Containment { Inside = 0, Intersecting = 1, Outside = 2 };

/// The six planes around what a camera sees.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    /// Errs towards `Intersecting` near the frustum's edges. An empty box is outside.
    Containment ClassifyBox(const BoundingBox& box) const;

private:
    /// A point p is on the inner side when plane . (p, 1) is not negative.
    std::array<Vector4, 6> planes;
};

}  // namespace orvandel
