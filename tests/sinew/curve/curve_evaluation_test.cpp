#include "sinew/curve/bspline.h"
#include "sinew/curve/curve_fixtures.h"

namespace sinew {
namespace {

using enum CurveFormat;

/// The textbook recursion. Control i has its say from knot i - 1 to knot i + degree.
template <class Knot>
double Basis(int i, int degree, double t, Knot knot) {
    if (degree == 0) return knot(i - 1) <= t && t < knot(i);
    const auto ramp = [&](int from, int to) {
        return knot(to) == knot(from) ? 0 : (t - knot(from)) / (knot(to) - knot(from));
    };
    return ramp(i - 1, i + degree - 1) * Basis(i, degree - 1, t, knot) +
           ramp(i + degree, i) * Basis(i + 1, degree - 1, t, knot);
}

TEST(CurveEvaluation, AgreesWithCoxDeBoorClampedAndLooped) {
    const Floats knots = {0, 0.4f, 0.5f, 1.3f, 2, 2.2f, 3}, controls = {1, -2, 5, 0, 3, -1, 1};
    for (const bool looped : {false, true}) {
        const auto index = [&](int i) { return looped ? (i + 12) % 6 : std::clamp(i, 0, 6); };
        const auto knot = [&](int i) { return double{knots[index(i)]} + (looped ? 3 * ((i + 12) / 6 - 2) : 0); };
        for (int degree = 0; degree <= 3; ++degree) {
            const auto curve = MakeCurve(DaK32fC32f, degree, knots, controls);
            for (float t = 0; t < 3; t += 0.0625f) {
                double expected = 0;
                for (int i = -4; i < 10; ++i) expected += Basis(i, degree, t, knot) * controls[index(i)];
                EXPECT_NEAR(ValueAt(*curve, t, false, looped ? 3 : 0)[0], expected, 1e-5) << degree << " at " << t;
            }
            if (looped && degree > 0) {
                EXPECT_THAT(ValueAt(*curve, 3, false, 3), IsNear(ValueAt(*curve, 0, false, 3)));
            }
        }
    }
}

TEST(CurveEvaluation, WeightsOfHigherDegrees) {
    const Floats knots = {0, 1, 1.5f, 3, 4, 6, 6.5f, 7, 9, 10};
    float weights[6];
    ComputeBSplineWeights(5, &knots[5], 4.5f, weights + 5);
    for (int i = 0; i <= 5; ++i)
        EXPECT_NEAR(weights[i], Basis(i, 5, 4.5, [&](int k) { return double{knots[std::clamp(k, 0, 9)]}; }), 1e-6);
}

TEST(CurveEvaluation, HoldsTheNearestControlOverSpansOfNoLength) {
    for (int degree = 1; degree <= 3; ++degree) {
        const auto curve = MakeCurve(DaK32fC32f, degree, {1, 2, 3, 3}, {10, 20, 30, 40});
        EXPECT_THAT(ValueAt(*curve, 0.5f), IsNear({10}));
        EXPECT_THAT(ValueAt(*curve, 3), IsNear({40}));
        EXPECT_THAT(ValueAt(*MakeCurve(DaK16uC16u, degree, {0}, Floats(20, 7)), 1), IsNear(Floats(20, 7)));
    }
}

TEST(CurveEvaluation, AFullTurnLoopsWithoutAFlip) {
    const auto curve = MakeCurve(D4nK16uC15u, 2, Tabulate(9, [](int i) { return Floats{i / 8.0f}; }),
                                 Tabulate(9, [](int i) { return Turn(0, 1, 0, i * M_PI / 4); }));
    for (float t = 0; t <= 1; t += 1.0f / 32) {
        EXPECT_NEAR(std::abs(VectorInnerProduct4(ValueAt(*curve, t, true, 1).data(),
                                                 Turn(0, 1, 0, (t - 1.0 / 16) * 2 * M_PI).data())),
                    1, 1e-4)
            << t;
    }
}

TEST(CurveEvaluation, RefusesADegreeAboveThree) {
    LogCapture log;
    EXPECT_EQ(ValueAt(*MakeCurve(D3K16uC16u, 200, {0, 1}, {1, 2, 3, 4, 5, 6}), 0.5f), Floats(3));
    EXPECT_THAT(log.messages, testing::ElementsAre(testing::HasSubstr("Degree 200 is out of range [0, 4)")));
}

}  // namespace
}  // namespace sinew
