#pragma once

#include <vector>

#include "engine/foundation/math/vector.h"
#include "game/services/engine_names.h"

namespace tavrolo {

struct ControlPoint {
    Vector3 position;
    Vector3 tangent;
    /// To the next point, in a straight line; 0 for the last.
    float segmentLength = 0;
    /// From the first point, along the curve. It is sampled with the tangents from before the last build.
    float arcLength = 0;
};

/// A cubic Hermite curve through its control points. The parameter runs from 0 to 1 by chord length, so the speed is
/// about even however the points are spaced. Any number of points, coincident ones too, gives finite results.
class RoundedNonuniformSpline {
public:
    virtual ~RoundedNonuniformSpline() = default;

    /// Editing leaves the tangents as they are until `BuildSpline`.
    void AddControlPoint(const Vector3& position);
    /// `length` stands in for the distance from the point before; it may be a time.
    void AddControlPointWithLength(const Vector3& position, float length);
    void SetControlPointPosition(int index, const Vector3& position) { points[index].position = position; }
    void SetStartTangent(const Vector3& tangent);
    void SetEndTangent(const Vector3& tangent);

    int GetControlPointCount() const { return static_cast<int>(points.size()); }
    const ControlPoint& GetControlPoint(int index) const { return points[index]; }

    void ComputeLengths();
    virtual void BuildSpline();

    /// `tangent` receives a unit vector. With `linearHeight`, y runs straight from point to point.
    Vector3 Evaluate(float t, Vector3* tangent = nullptr, bool linearHeight = false) const;
    /// The last point's index at the very end. At the very start `localT` is left alone.
    int FindSegment(float t, float& localT) const;

    /// The direction at a point that leaves the segment after it, or before it, without curvature there.
    Vector3 GetStartTangent(int index) const;
    Vector3 GetEndTangent(int index) const;

protected:
    std::vector<ControlPoint> points;
    float totalLength = 0;

private:
    void SampleArcLengths();
    Vector3 GetNaturalTangent(int segment, const Vector3& oppositeTangent) const;
};

/// Refines the tangents so that the speed changes smoothly across unevenly spaced points.
class SmoothNonuniformSpline : public RoundedNonuniformSpline {
public:
    void BuildSpline() override;
    virtual void Smooth();

    /// After `Smooth`, for segment lengths that are times: shortens the tangent wherever the speed jumps.
    void ConstrainTangents();
};

/// How far from `start` to `end` the point lies: 0 at the one, 1 at the other, and 0 when they coincide.
float ProjectOnSegment(const Vector3& start, const Vector3& end, const Vector3& point);

}  // namespace tavrolo
