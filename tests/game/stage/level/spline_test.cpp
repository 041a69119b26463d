#include "game/stage/level/cast_fields.h"
#include "game/stage/level/splines/spline_element.h"
#include "game/stage/level/splines/spline_interpolator.h"
#include "support/sandbox.h"

namespace tavrolo {
namespace {

using Splines = SandboxTest;

template <class Spline>
Spline Through(std::initializer_list<Vector3> points) {
    Spline spline;
    for (const Vector3& point : points) spline.AddControlPoint(point);
    spline.BuildSpline();
    return spline;
}

TEST_F(Splines, SegmentsAreHermiteCurves) {
    // Chords of 3 and 4 at a right angle.
    const auto spline = Through<RoundedNonuniformSpline>({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    const Vector3 corner = Vector3(1, 1, 0).Normalized(), end = (kAxisY * 3 - corner).Normalized();
    EXPECT_THAT(spline.GetControlPoint(1).tangent, IsCloseTo(corner));

    for (float s = 0; s <= 1; s += 0.125f) {
        // The same segment in Bezier form, by repeated interpolation.
        std::vector<Vector3> hull{
            {3, 0, 0}, Vector3(3, 0, 0) + corner * 4 / 3, Vector3(3, 4, 0) - end * 4 / 3, {3, 4, 0}};
        for (; hull.size() > 2; hull.pop_back()) {
            for (size_t i = 0; i + 1 < hull.size(); ++i) hull[i] = Lerp(hull[i], hull[i + 1], s);
        }
        Vector3 tangent;
        EXPECT_THAT(spline.Evaluate((3 + 4 * s) / 7, &tangent), IsCloseTo(Lerp(hull[0], hull[1], s))) << s;
        EXPECT_THAT(tangent, IsCloseTo((hull[1] - hull[0]).Normalized())) << s;
    }
    EXPECT_NEAR(spline.Evaluate(5.0f / 7, nullptr, true).y, 2, 1e-4f);
}

TEST_F(Splines, SpeedIsEvenOverUnevenPoints) {
    const auto onCircle = [](float angle) { return Vector3(std::sin(angle), 0, std::cos(angle)) * 10; };
    const auto spline =
        Through<SmoothNonuniformSpline>({onCircle(0), onCircle(0.1f), onCircle(0.7f), onCircle(0.9f), onCircle(1.5f)});
    for (int step = 0; step < 50; ++step) {
        EXPECT_NEAR((spline.Evaluate((step + 1) / 50.0f) - spline.Evaluate(step / 50.0f)).Length(), 0.3f, 0.01f)
            << step;
    }
}

TEST_F(Splines, ArcLengthsReachEveryPointEvenTwoWithinOneSampleOfEachOther) {
    // Along a line the arc to a point is its distance from the first. The second and third points lie within the same
    // hundredth of the spline, which the arc's sampling steps by.
    const float along[] = {0, 10.3f, 10.35f, 20};
    RoundedNonuniformSpline spline;
    for (const float z : along) spline.AddControlPoint({0, 0, z});
    spline.BuildSpline();
    for (int i = 0; i < spline.GetControlPointCount(); ++i) {
        EXPECT_NEAR(spline.GetControlPoint(i).arcLength, along[i], 0.25f) << i;
    }
}

TEST_F(Splines, DegenerateOnesStayFinite) {
    const Vector3 p(1, 2, 3);
    EXPECT_THAT(Through<SmoothNonuniformSpline>({}).Evaluate(0.5f), IsCloseTo({}));
    EXPECT_THAT(Through<SmoothNonuniformSpline>({p}).Evaluate(0.5f), IsCloseTo(p));
    EXPECT_THAT(Through<SmoothNonuniformSpline>({p, p, p}).Evaluate(0.5f), IsCloseTo(p));
    EXPECT_THAT(Through<SmoothNonuniformSpline>({{}, {}, p}).Evaluate(0.5f), IsCloseTo(p / 2));
}

TEST_F(Splines, EditableOneIsMeasuredPickedAndMovedInTheWorld) {
    EditableSpline spline;
    Fill(spline, {Group("EditableSpline", {Number("Spline Position", {5, 0, 0}), Number("Control Point Count", 4)})});
    EXPECT_THAT(spline.GetControlPointWorld(3), IsCloseTo({5, 0, 9.05f}));
    EXPECT_NEAR(spline.GetArcLength(), 9, 0.1f);
    EXPECT_EQ(spline.FindSegmentByArcLength(4), 1);
    EXPECT_EQ(spline.FindSegmentByArcLength(99), 2);

    EXPECT_NEAR(spline.HitTest({{0, 0.1f, 4}, kAxisX}).value_or(0), 5, 1e-3f);
    EXPECT_FALSE(spline.HitTest({{0, 0.2f, 4}, kAxisX}));

    spline.SetControlPointWorld(3, {7, 1, 9});
    EXPECT_THAT(spline.EvaluateWorld(1), IsCloseTo({7, 1, 9}));
}

TEST_F(Splines, InterpolatorFollowsItsSpeedProfile) {
    struct Case {
        int mode;
        double ease;
        float seconds, parameter;
    };
    const Case cases[] = {
        {0, 0.5, 0.5f, 1.0f / 6}, {0, 0.5, 1, 0.5f}, {0, 0.5, 1.5f, 5.0f / 6}, {0, 0.5, 3, 1},
        {0, 2, 2, 0.5f},          {7, 0, 3, 1},      {1, 0, 2.5f, 0.25f},      {2, 0, 2.5f, 0.75f},
    };
    SplineElement rail;
    rail.SetName("rail");
    for (const Case& c : cases) {
        SplineInterpolator follower;
        Fill(follower, {Group("SplineInterpolator",
                              {Text("Spline Element Name", "rail"), Number("Ease In Time", c.ease),
                               Number("Ease Out Time", c.ease), Number("Total Time", 2), Number("Mode", c.mode)})});
        for (int step = 0; step < c.seconds * 1000; ++step) follower.Update(0.001f);
        follower.Restart(false);
        EXPECT_NEAR(follower.GetParameter(), c.parameter, 0.005f) << "mode " << c.mode << " at " << c.seconds;
        follower.Restart(true);
        EXPECT_EQ(follower.GetParameter(), 0);
    }
}

TEST_F(Splines, InterpolatorFindsALateSplineAndSurvivesIt) {
    SplineInterpolator follower;
    Fill(follower, {Group("SplineInterpolator", {Text("Spline Element Name", "rail")})});
    follower.Update(0.25f);
    {
        SplineElement first;
        first.SetName("rail");
        const SplineElement second(first);
        second.GetSpline()->transform.SetTranslation({1, 0, 0});
        follower.Update(0.25f);
        EXPECT_THAT(follower.GetPosition(), IsCloseTo({1, 0, 1.55f / 4}));
    }
    follower.Update(0.25f);
    EXPECT_THAT(follower.GetPosition(), IsCloseTo({}));
}

}  // namespace
}  // namespace tavrolo
