#pragma once

#include "engine/foundation/math/color.h"
#include "game/stage/level/editable/editable_object.h"
#include "game/stage/level/splines/nonuniform_spline.h"

namespace tavrolo {

/// A smooth spline that its transform places in the world. A new one has two points.
class EditableSpline : public SmoothNonuniformSpline, public EditableObject {
public:
    EditableSpline() { AppendControlPoints(2); }

    void Serialize(Serializer& serializer) override;
    void Draw() override {}
    std::optional<float> HitTest(const Ray& ray) const override;

    /// Carries straight on from the end, and rebuilds.
    void AppendControlPoints(int count);

    /// The tangent stays in the spline's own space.
    Vector3 EvaluateWorld(float t, Vector3* tangent = nullptr) const;
    Vector3 GetControlPointWorld(int index) const { return transform.ApplyToPoint(points[index].position); }
    /// Rebuilds.
    void SetControlPointWorld(int index, const Vector3& position);

    /// Both in the spline's own space.
    float GetArcLength() const { return points.size() < 2 ? 0 : points.back().arcLength; }
    int FindSegmentByArcLength(float distance) const;

    Color32 color{0, 255, 255};
    bool linearHeight = false;
};

}  // namespace tavrolo
