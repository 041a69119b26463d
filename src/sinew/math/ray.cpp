#include "sinew/math/ray.h"

#include <cfloat>

#include "sinew/math/vector.h"

namespace sinew {
namespace {

RayHit SideOf(float distance) {
    return distance >= 0 ? RayHit::Ahead : RayHit::Behind;
}

struct SphereTerms {
    float closestApproach;
    float discriminant;
};

SphereTerms GetSphereTerms(const float* centre, float radius, const float* origin, const float* direction) {
    float toCentre[3];
    VectorSubtract3(toCentre, centre, origin);
    const float along = VectorInnerProduct3(direction, toCentre);
    return {along, along * along - VectorInnerProduct3(toCentre, toCentre) + radius * radius};
}

/// Narrows the hit's interval to the part of the ray that lies behind the plane.
void ClipToPlane(const float* normal, float offset, const float* origin, const float* direction,
                 sinew_box_intersection& hit) {
    float distance = 0;
    if (RayIntersectsPlane(normal, offset, origin, direction, distance) == RayHit::Miss) {
        if (VectorInnerProduct3(normal, origin) + offset > 0) {
            hit.EnterDistance = FLT_MAX;
            hit.LeaveDistance = -FLT_MAX;
        }
    } else if (VectorInnerProduct3(normal, direction) > 0) {
        if (distance < hit.LeaveDistance) {
            hit.LeaveDistance = distance;
            VectorCopy3(hit.LeaveNormal, normal);
        }
    } else if (distance > hit.EnterDistance) {
        hit.EnterDistance = distance;
        VectorCopy3(hit.EnterNormal, normal);
    }
}

bool ClipToBox(const float* box, const float* minimum, const float* maximum, bool scaleByAxes, const float* origin,
               const float* direction, sinew_box_intersection& hit) {
    float localOrigin[3];
    VectorSubtract3(localOrigin, origin, box + 12);
    hit = {.EnterDistance = -FLT_MAX, .LeaveDistance = FLT_MAX};
    for (int i = 0; i < 3; ++i) {
        const float* axis = box + 4 * i;
        const float opposite[3] = {-axis[0], -axis[1], -axis[2]};
        const float scale = scaleByAxes ? VectorInnerProduct3(axis, axis) : 1;
        ClipToPlane(axis, -maximum[i] * scale, localOrigin, direction, hit);
        ClipToPlane(opposite, minimum[i] * scale, localOrigin, direction, hit);
    }
    return hit.EnterDistance <= hit.LeaveDistance && hit.LeaveDistance >= 0;
}

}  // namespace

RayHit RayIntersectsPlane(const float* normal, float offset, const float* origin, const float* direction,
                          float& distance) {
    const float approach = VectorInnerProduct3(normal, direction);
    if (approach == 0) return RayHit::Miss;
    distance = -(VectorInnerProduct3(normal, origin) + offset) / approach;
    return SideOf(distance);
}

bool RayIntersectsSphere(const float* centre, float radius, const float* origin, const float* direction) {
    return GetSphereTerms(centre, radius, origin, direction).discriminant >= 0;
}

RayHit RayIntersectsSphereAt(const float* centre, float radius, const float* origin, const float* direction,
                             float& nearDistance, float& farDistance) {
    const auto [closestApproach, discriminant] = GetSphereTerms(centre, radius, origin, direction);
    if (discriminant < 0) return RayHit::Miss;
    const float halfChord = std::sqrt(discriminant);
    nearDistance = closestApproach - halfChord;
    farDistance = closestApproach + halfChord;
    return SideOf(farDistance);
}

bool RayIntersectsBox(const float* box, const float* minimum, const float* maximum, const float* origin,
                      const float* direction) {
    sinew_box_intersection hit;
    return ClipToBox(box, minimum, maximum, false, origin, direction, hit);
}

bool RayIntersectsBoxAt(const float* box, const float* minimum, const float* maximum, const float* origin,
                        const float* direction, sinew_box_intersection& hit) {
    return ClipToBox(box, minimum, maximum, true, origin, direction, hit);
}

RayHit RayIntersectsTriangle(const float* vertex0, const float* vertex1, const float* vertex2, const float* origin,
                             const float* direction, sinew_triangle_intersection& hit) {
    VectorSubtract3(hit.Edge1, vertex1, vertex0);
    VectorSubtract3(hit.Edge2, vertex2, vertex0);

    float acrossEdge2[3];
    VectorCrossProduct3(acrossEdge2, direction, hit.Edge2);
    const float determinant = VectorInnerProduct3(hit.Edge1, acrossEdge2);
    if (determinant == 0) return RayHit::Miss;

    float fromVertex0[3];
    float acrossEdge1[3];
    VectorSubtract3(fromVertex0, origin, vertex0);
    VectorCrossProduct3(acrossEdge1, fromVertex0, hit.Edge1);
    const float u = VectorInnerProduct3(fromVertex0, acrossEdge2) / determinant;
    const float v = VectorInnerProduct3(direction, acrossEdge1) / determinant;
    if (!(u > 0 && v > 0 && u + v < 1)) return RayHit::Miss;

    hit.Distance = VectorInnerProduct3(hit.Edge2, acrossEdge1) / determinant;
    hit.U = u;
    hit.V = v;
    hit.BackFacing = determinant < 0;
    return SideOf(hit.Distance);
}

}  // namespace sinew
