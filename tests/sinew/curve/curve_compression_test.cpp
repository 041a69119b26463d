#include "sinew/curve/fit/curve_compression.h"

#include "sinew/curve/curve_fixtures.h"
#include "sinew/curve/fit/curve_error.h"
#include "sinew/math/vector.h"

namespace sinew {
namespace {

using enum CurveFormat;

constexpr float kStep = 1.0f / 60;

class CurveCompression : public testing::Test {
protected:
    ~CurveCompression() override { DeallocateBSplineSolver(solver); }

    Owned<sinew_curve2> Compress(uint32_t flags, const Floats& samples, int dimension) {
        return Owned<sinew_curve2>(CompressCurve(solver, flags, params, samples.data(), dimension,
                                                 static_cast<int>(samples.size()) / dimension, kStep, &achieved));
    }

    LeakCheck leaks;
    BSplineSolver* solver = AllocateBSplineSolver(3, 4000, 4);
    const TypeDefinition* types[4] = {GetCurveFormatType(D3K16uC16u), GetCurveFormatType(D4nK16uC15u),
                                      GetCurveFormatType(D4nK8uC7u), GetCurveFormatType(D3I1K16uC16u)};
    CurveCompressionParams params = {.Degree = 2,
                                     .AllowConstantCurves = true,
                                     .ErrorTolerance = 0.001f,
                                     .PossibleCompressionTypes = types,
                                     .PossibleCompressionTypeCount = 4,
                                     .ConstantCompressionType = GetCurveFormatType(DaConstant32f),
                                     .IdentityCompressionType = GetCurveFormatType(DaIdentity),
                                     .IdentityVector = kZeroVector3};
    bool achieved = false;
};

TEST_F(CurveCompression, ASmoothRotationShrinksAndPlaysBackWithinItsTolerance) {
    const auto rotation = [](int i) { return Turn(1, std::sin(i * 0.01), 0.5, 0.8 * std::sin(i * 0.05) + i * 0.004); };
    const Floats identity = {0, 0, 0, 1};
    params.IdentityVector = identity.data();
    params.ErrorTolerance = GetOrientationToleranceFromDegrees(0.1f);

    const struct {
        int degree, count;
        uint32_t flags;
    } cases[] = {{2, 4000, 0}, {3, 4000, SolverPinEnds}, {3, 300, SolverReduceKnots}};
    for (const auto [degree, count, flags] : cases) {
        params.Degree = degree;
        const auto curve =
            Compress(flags | SolverEvaluateAsQuaternions | SolverExtraStartKnots, Tabulate(count, rotation), 4);
        ASSERT_TRUE(curve && achieved);
        EXPECT_EQ(CurveGetHeader(*curve).Format, D4nK16uC15u);
        EXPECT_LT(CurveGetKnotCount(*curve), count / 5);
        for (int i = 0; i < count; ++i) {
            const Floats played = ValueAt(*curve, i * kStep, true), wanted = rotation(i);
            double chordSquared = 0;
            for (int j = 0; j < 4; ++j) chordSquared += std::pow(played[j] - wanted[j], 2);
            ASSERT_LE(2 * std::sqrt(chordSquared) * 180 / M_PI, 0.1002) << i;
        }
    }
}

/// Noise that no line follows, so that every span with a sample in it is halved for as long as it may be: down to
/// three samples, or six for a span that begins the curve or follows a break (here a step at sample 20). Then the fit
/// gives up and returns its last curve.
TEST_F(CurveCompression, AHopelessFitHalvesSpansDownToTheirFloors) {
    const Floats noise = Tabulate(41, [](int i) { return Floats{std::sin(i * i * 1.0f) + (i < 20 ? 0 : 10)}; });
    const struct {
        uint32_t flags;
        Floats knots;
    } cases[] = {
        {0, {0, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20, 22.5f, 25, 27.5f, 30, 32.5f, 35, 37.5f, 40}},
        // The step's two samples each take two knots, and the span between them holds too few samples to split.
        {SolverAllowC0Splitting,
         {0, 4.75f, 7.125f, 9.5f, 11.875f, 14.25f, 16.625f, 19, 19, 20, 20, 25, 27.5f, 30, 32.5f, 35, 37.5f, 40}},
    };
    for (const auto& [flags, expected] : cases) {
        int32_t bytes = 0;
        const Owned<sinew_curve2> curve(
            FitBSplineToSamples(solver, flags, 1, 0, 5, 0, noise.data(), 1, 41, 1, nullptr, 0, &achieved, &bytes));
        ASSERT_TRUE(curve);
        EXPECT_FALSE(achieved);
        EXPECT_EQ(bytes, -1);
        Floats knots(CurveGetKnotCount(*curve));
        CurveExtractKnotValues(*curve, 0, CurveGetKnotCount(*curve), knots.data(), nullptr, nullptr);
        EXPECT_THAT(knots, IsNear(expected)) << flags;
    }
}

/// A line whose first sample is off by more than the tolerance. Knots are added to meet it; where the shortest first
/// span that may be split cannot bend far enough, the fit says that it missed.
TEST_F(CurveCompression, AFitIsASuccessOnlyWhenTheFirstSampleIsMetToo) {
    Floats line = Tabulate(41, [](int i) { return Floats{0.1f * i}; });
    for (const auto& [offset, met] : {std::pair(0.3f, true), std::pair(1.0f, false)}) {
        line[0] = offset;
        const Owned<sinew_curve2> curve(
            FitBSplineToSamples(solver, 0, 1, 0.2f, 0, 0, line.data(), 1, 41, 1, nullptr, 0, &achieved, nullptr));
        ASSERT_TRUE(curve);
        EXPECT_EQ(achieved, met) << offset;
        EXPECT_EQ(std::abs(ValueAt(*curve, 0)[0] - offset) <= 0.2f, met) << offset;
        EXPECT_GT(CurveGetKnotCount(*curve), 2) << "the line alone misses the first sample";
    }
}

TEST_F(CurveCompression, RemovingKnotsLeavesOnlyTheCorner) {
    params.Degree = 1;
    const Floats samples = Tabulate(65, [](int i) { return Floats{std::abs(i - 24.0f), 0, 0}; });
    EXPECT_GT(CurveGetKnotCount(*Compress(0, samples, 3)), 3);
    EXPECT_EQ(CurveGetKnotCount(*Compress(SolverReduceKnots, samples, 3)), 3);
}

TEST_F(CurveCompression, AStepIsKeptAndNothingStraysBetweenFrames) {
    params.C0Threshold = 0.5f;
    const auto curve =
        Compress(SolverAllowC0Splitting, Tabulate(40, [](int i) { return Floats{i < 20 ? 5.0f : 6.0f}; }), 1);
    EXPECT_TRUE(achieved);
    for (float frame = 0; frame <= 39; frame += 0.25f) {
        const bool inStep = frame > 19 && frame < 20;
        EXPECT_NEAR(ValueAt(*curve, frame * kStep)[0],
                    inStep       ? 5.5
                    : frame < 20 ? 5
                                 : 6,
                    inStep ? 0.501 : 0.001)
            << frame;
    }
}

TEST_F(CurveCompression, StillSamplesBecomeConstantOrIdentity) {
    EXPECT_TRUE(CurveIsIdentity(*Compress(0, {}, 3)));
    EXPECT_TRUE(CurveIsIdentity(*Compress(0, Floats(30, 0.0001f), 3)));
    EXPECT_EQ(ControlsOf(*Compress(0, {1, 2, 3}, 3)), Floats({1, 2, 3}));
    params.ErrorTolerance = 0;
    EXPECT_EQ(ControlsOf(*Compress(0, Floats(30, 2), 3)), Floats(3, 2));
    params.IdentityCompressionType = nullptr;
    EXPECT_EQ(ControlsOf(*Compress(0, {}, 3)), Floats(3));
}

TEST_F(CurveCompression, AMissIsReportedAndMayDegrade) {
    const Floats noise = Tabulate(60, [](int i) { return Floats{std::sin(i * i * 1.0f), std::cos(i * i * 3.0f), 0}; });
    EXPECT_TRUE(CurveIsTypeDaK32fC32f(*Compress(0, noise, 3)));
    EXPECT_FALSE(achieved);
    params.AllowDegradation = true;
    EXPECT_FALSE(CurveIsTypeDaK32fC32f(*Compress(0, noise, 3)));

    int32_t bytes = 0;
    FreeCurve(FitBSplineToSamples(solver, 0, 1, 100, 0, 0, noise.data(), 3, 60, kStep, nullptr, 8, &achieved, &bytes));
    EXPECT_FALSE(achieved);
    EXPECT_EQ(bytes, -1);

    LogCapture log;
    params.Degree = -1;
    EXPECT_FALSE(Compress(0, noise, 3));
    EXPECT_EQ(log.messages.size(), 1u);
}

}  // namespace
}  // namespace sinew
