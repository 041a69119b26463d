#include "engine/render/cameras/frustum.h"

namespace orvandel {

Frustum::Frustum(const Matrix4x4& viewProjection) {
    const Vector4 x = viewProjection.Row(0), y = viewProjection.Row(1);
    const Vector4 z = viewProjection.Row(2), w = viewProjection.Row(3);
    planes = {w + x, w - x, w + y, w - y, z, w - z};
}

Containment Frustum::ClassifyBox(const BoundingBox& box) const {
    if (box.IsEmpty()) return Containment::Outside;

    Containment result = Containment::Inside;
    for (const Vector4& plane : planes) {
        const int innermost = (plane.x >= 0 ? 1 : 0) | (plane.y >= 0 ? 2 : 0) | (plane.z >= 0 ? 4 : 0);
        const int outermost = 7 - innermost;
        if (plane.Dot({box.GetCorner(innermost), 1}) < 0) return Containment::Outside;
        if (plane.Dot({box.GetCorner(outermost), 1}) < 0) result = Containment::Intersecting;
    }
    return result;
}

}  // namespace orvandel
