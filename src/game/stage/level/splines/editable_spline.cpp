#include "game/stage/level/splines/editable_spline.h"

#include "game/stage/level/elements/game_element.h"

namespace tavrolo {
namespace {

constexpr Vector3 kFirstPointOffset{0, 0, 0.05f};
constexpr float kNewPointSpacing = 3;

constexpr float kPickRadius = 0.15f;
constexpr float kFirstPickSample = 0.001f;
constexpr float kPickStep = 0.01f;

}  // namespace

void EditableSpline::Serialize(Serializer& serializer) {
    const Serializer::Group group(serializer, "EditableSpline");
    SerializeTransform(serializer, transform, "Spline Position", "Spline Rotation", "Spline Scale");

    const size_t count = serializer.Count("Control Point Count", points.size());
    if (count > points.size()) AppendControlPoints(static_cast<int>(count - points.size()));
    points.resize(count);
    for (int i = 0; i < GetControlPointCount(); ++i) {
        serializer.Field(String::CreateFormatted("Control Point %d", i), points[i].position);
    }
    BuildSpline();
}

std::optional<float> EditableSpline::HitTest(const Ray& ray) const {
    Vector3 previous = EvaluateWorld(0);
    for (float t = kFirstPickSample; t <= 1; t += kPickStep) {
        const Vector3 sample = EvaluateWorld(t);
        const ClosestApproach approach = SquaredDistanceRaySegment(ray, Segment(previous, sample));
        if (approach.squaredDistance < kPickRadius * kPickRadius) {
            return (ray.direction * approach.rayParameter).Length();
        }
        previous = sample;
    }
    return std::nullopt;
}

void EditableSpline::AppendControlPoints(int count) {
    if (points.empty()) {
        AddControlPoint(transform.GetTranslation() + kFirstPointOffset);
        --count;
    }
    const ControlPoint end = points.back();
    const bool hasDirection = points.size() >= 2 && end.tangent.LengthSquared() > 0;
    const Vector3 step = (hasDirection ? end.tangent.Normalized() : kAxisZ) * kNewPointSpacing;
    for (int i = 1; i <= count; ++i) AddControlPoint(end.position + step * static_cast<float>(i));
    BuildSpline();
}

Vector3 EditableSpline::EvaluateWorld(float t, Vector3* tangent) const {
    return transform.ApplyToPoint(Evaluate(t, tangent, linearHeight));
}

void EditableSpline::SetControlPointWorld(int index, const Vector3& position) {
    SetControlPointPosition(index, transform.GetMatrix().Inverted().TransformPoint(position));
    BuildSpline();
}

int EditableSpline::FindSegmentByArcLength(float distance) const {
    int segment = 0;
    while (segment + 2 < GetControlPointCount() && points[segment + 1].arcLength <= distance) ++segment;
    return segment;
}

}  // namespace tavrolo
