#include "game/stage/level/splines/nonuniform_spline.h"

namespace tavrolo {
namespace {

constexpr float kStartParameter = FLT_EPSILON;
constexpr float kEndParameter = 1 - FLT_EPSILON;
constexpr float kArcStep = 0.01f;
constexpr int kSmoothingPasses = 3;

Vector3 UnitOrZero(const Vector3& v) {
    return v.LengthSquared() > 0 ? v.Normalized() : Vector3();
}

float RatioOrZero(float dividend, float divisor) {
    return divisor == 0 ? 0 : dividend / divisor;
}

}  // namespace

void RoundedNonuniformSpline::AddControlPoint(const Vector3& position) {
    AddControlPointWithLength(position, points.empty() ? 0 : (position - points.back().position).Length());
}

void RoundedNonuniformSpline::AddControlPointWithLength(const Vector3& position, float length) {
    if (points.empty()) {
        totalLength = 0;
    } else {
        points.back().segmentLength = length;
        totalLength += length;
    }
    points.push_back({position, {}});
}

void RoundedNonuniformSpline::SetStartTangent(const Vector3& tangent) {
    if (!points.empty()) points.front().tangent = tangent;
}

void RoundedNonuniformSpline::SetEndTangent(const Vector3& tangent) {
    if (!points.empty()) points.back().tangent = tangent;
}

void RoundedNonuniformSpline::ComputeLengths() {
    totalLength = 0;
    if (points.empty()) return;

    for (size_t i = 1; i < points.size(); ++i) {
        points[i - 1].segmentLength = (points[i - 1].position - points[i].position).Length();
        totalLength += points[i - 1].segmentLength;
    }
    points.back().segmentLength = 0;
    SampleArcLengths();
}

void RoundedNonuniformSpline::SampleArcLengths() {
    points.front().arcLength = 0;
    size_t next = 1;
    float knot = RatioOrZero(points.front().segmentLength, totalLength);
    float arc = 0;
    Vector3 previous = Evaluate(0);
    for (float t = kArcStep; t <= 1; t += kArcStep) {
        for (; next < points.size() && knot <= t; ++next) {
            points[next].arcLength = arc;
            knot += RatioOrZero(points[next].segmentLength, totalLength);
        }
        const Vector3 sample = Evaluate(t);
        arc += (previous - sample).Length();
        previous = sample;
    }
    for (; next < points.size(); ++next) points[next].arcLength = arc;
    points.back().arcLength = arc;
}

void RoundedNonuniformSpline::BuildSpline() {
    ComputeLengths();
    const int last = GetControlPointCount() - 1;
    for (int i = 1; i < last; ++i) {
        const Vector3 ahead = UnitOrZero(points[i + 1].position - points[i].position);
        const Vector3 behind = UnitOrZero(points[i - 1].position - points[i].position);
        points[i].tangent = UnitOrZero(ahead - behind);
    }
    SetStartTangent(GetStartTangent(0));
    SetEndTangent(GetEndTangent(last));
}

Vector3 RoundedNonuniformSpline::GetStartTangent(int index) const {
    return points.size() < 2 ? Vector3() : GetNaturalTangent(index, points[index + 1].tangent);
}

Vector3 RoundedNonuniformSpline::GetEndTangent(int index) const {
    return points.size() < 2 ? Vector3() : GetNaturalTangent(index - 1, points[index - 1].tangent);
}

Vector3 RoundedNonuniformSpline::GetNaturalTangent(int segment, const Vector3& oppositeTangent) const {
    const Vector3 chord = points[segment + 1].position - points[segment].position;
    return UnitOrZero(chord * RatioOrZero(3, points[segment].segmentLength) - oppositeTangent);
}

int RoundedNonuniformSpline::FindSegment(float t, float& localT) const {
    const int last = GetControlPointCount() - 1;
    if (last < 1 || t <= kStartParameter) return 0;
    if (t >= kEndParameter) {
        localT = 1;
        return last;
    }

    const float distance = t * totalLength;
    float start = 0;
    int segment = 0;
    while (segment < last - 1 && start + points[segment].segmentLength < distance) {
        start += points[segment++].segmentLength;
    }
    localT = RatioOrZero(distance - start, points[segment].segmentLength);
    return segment;
}

Vector3 RoundedNonuniformSpline::Evaluate(float t, Vector3* tangent, bool linearHeight) const {
    if (points.size() < 2) {
        if (tangent) *tangent = kAxisX;
        return points.empty() ? Vector3() : points.front().position;
    }

    float s = 0;
    const int segment = FindSegment(t, s);
    const ControlPoint& from = points[segment];
    if (t <= kStartParameter || t >= kEndParameter) {
        if (tangent) *tangent = UnitOrZero(from.tangent);
        return from.position;
    }

    const ControlPoint& to = points[segment + 1];
    const auto weigh = [&](float start, float startSlope, float end, float endSlope) {
        const Vector3 slopes = (from.tangent * startSlope + to.tangent * endSlope) * from.segmentLength;
        return from.position * start + to.position * end + slopes;
    };
    const float s2 = s * s, s3 = s2 * s;
    if (tangent) *tangent = UnitOrZero(weigh(6 * s2 - 6 * s, 3 * s2 - 4 * s + 1, 6 * s - 6 * s2, 3 * s2 - 2 * s));

    Vector3 position = weigh(2 * s3 - 3 * s2 + 1, s3 - 2 * s2 + s, 3 * s2 - 2 * s3, s3 - s2);
    if (linearHeight) position.y = Lerp(from.position.y, to.position.y, s);
    return position;
}

void SmoothNonuniformSpline::BuildSpline() {
    RoundedNonuniformSpline::BuildSpline();
    for (int pass = 0; pass < kSmoothingPasses; ++pass) Smooth();
}

void SmoothNonuniformSpline::Smooth() {
    const int last = GetControlPointCount() - 1;
    if (last < 1) return;

    std::vector<ControlPoint> smoothed = points;
    smoothed.front().tangent = GetStartTangent(0);
    for (int i = 1; i < last; ++i) {
        const float before = points[i - 1].segmentLength, after = points[i].segmentLength;
        smoothed[i].tangent = Lerp(GetStartTangent(i), GetEndTangent(i), RatioOrZero(after, before + after));
    }
    smoothed.back().tangent = GetEndTangent(last);
    points = std::move(smoothed);
}

void SmoothNonuniformSpline::ConstrainTangents() {
    const auto speedOver = [this](size_t segment) {
        const Vector3 chord = points[segment + 1].position - points[segment].position;
        return RatioOrZero(chord.Length(), points[segment].segmentLength);
    };
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const float before = speedOver(i - 1), after = speedOver(i);
        points[i].tangent *= RatioOrZero(4 * before * after, (before + after) * (before + after));
    }
}

float ProjectOnSegment(const Vector3& start, const Vector3& end, const Vector3& point) {
    const Vector3 chord = end - start;
    return chord.Length() < FLT_EPSILON ? 0 : chord.Dot(point - start) / chord.LengthSquared();
}

}  // namespace tavrolo
