#pragma once

/// Ray tests, for picking. Distances are in units of the direction's length, which the sphere tests take to be 1.

#include <cstdint>

namespace sinew {

enum class RayHit : int32_t { Behind = -1, Miss = 0, Ahead = 1 };

struct sinew_box_intersection {
    float EnterDistance;
    float EnterNormal[3];
    float LeaveDistance;
    float LeaveNormal[3];
};

struct sinew_triangle_intersection {
    float Distance;
    float U;  // The hit is at vertex 0 + U * Edge1 + V * Edge2.
    float V;
    float Edge1[3];
    float Edge2[3];
    bool BackFacing;
};

/// The plane holds the points p with normal . p + offset = 0. Only a parallel ray misses.
RayHit RayIntersectsPlane(const float* normal, float offset, const float* origin, const float* direction,
                          float& distance);

/// Tests the whole line, behind the origin too.
bool RayIntersectsSphere(const float* centre, float radius, const float* origin, const float* direction);
RayHit RayIntersectsSphereAt(const float* centre, float radius, const float* origin, const float* direction,
                             float& nearDistance, float& farDistance);

/// The box's 4x4 holds its axes and origin. The first form expects unit axes; in the second the extents are in units
/// of each axis' length.
bool RayIntersectsBox(const float* box, const float* minimum, const float* maximum, const float* origin,
                      const float* direction);
bool RayIntersectsBoxAt(const float* box, const float* minimum, const float* maximum, const float* origin,
                        const float* direction, sinew_box_intersection& hit);

/// Edges and corners do not count.
RayHit RayIntersectsTriangle(const float* vertex0, const float* vertex1, const float* vertex2, const float* origin,
                             const float* direction, sinew_triangle_intersection& hit);

}  // namespace sinew
