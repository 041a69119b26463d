#pragma once

#include "baker/figures/sculpt/shape.h"

namespace baker {

using Corners = std::array<uint32_t, 3>;

/// Bare triangles, clockwise from outside, in centimetres.
struct Surface {
    std::vector<Vector3> points;
    std::vector<Corners> triangles;
};

/// Covers a shape with triangles about `cell` across. Anything thinner than that comes out ragged.
Surface Trace(const Shape& shape, float cell);

/// Merges neighbouring points, those that matter least to the form first, until `triangleCount` are left or nothing
/// more can go. Even flat stretches keep some points, so that they can bend.
Surface Simplify(const Surface& surface, size_t triangleCount);

}  // namespace baker
