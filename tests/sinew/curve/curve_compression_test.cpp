#include "sinew/curve/fit/curve_compression.h"

#include <random>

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

/// A line with its first or its last sample off by more than the tolerance, and ends that are not pinned. Knots are
/// added to meet it; where the shortest span that may be split cannot bend far enough, the fit says that it missed.
TEST_F(CurveCompression, AFitIsASuccessOnlyWhenBothEndSamplesAreMetToo) {
    for (const uint32_t flags : {0u, uint32_t{SolverReduceKnots}}) {
        for (const int end : {0, 40}) {
            for (const auto& [offset, met] : {std::pair(0.3f, true), std::pair(1.0f, false)}) {
                Floats line = Tabulate(41, [](int i) { return Floats{0.1f * i}; });
                line[end] += offset;
                const Owned<sinew_curve2> curve(FitBSplineToSamples(solver, flags, 1, 0.2f, 0, 0, line.data(), 1, 41, 1,
                                                                    nullptr, 0, &achieved, nullptr));
                ASSERT_TRUE(curve);
                SCOPED_TRACE(testing::Message() << "sample " << end << " off by " << offset << " flags " << flags);
                EXPECT_EQ(achieved, met);
                EXPECT_EQ(std::abs(ValueAt(*curve, static_cast<float>(end))[0] - line[end]) <= 0.2f, met);
                EXPECT_GT(CurveGetKnotCount(*curve), 2) << "the line alone misses the end";
            }
        }
    }
}

// Eight-bit knots round differently in seconds than in frames, so a fit is measured as the curve that it returns: a
// few of these runs would otherwise pass in frames and then miss by a fifth of their tolerance in seconds.
TEST_F(CurveCompression, AQuantisedFitIsASuccessOnlyWhenTheCurveReturnedMeetsTheTolerance) {
    std::mt19937 random(11);
    int successes = 0;
    for (int run = 0; run < 3000; ++run) {
        const int count = 20 + static_cast<int>(random() % 60);
        const float a = std::uniform_real_distribution<float>(0.5f, 3)(random);
        const float b = std::uniform_real_distribution<float>(0.1f, 1)(random);
        const float tolerance = std::uniform_real_distribution<float>(0.03f, 0.2f)(random);
        const Floats samples = Tabulate(count, [&](int i) {
            return Floats{std::sin(a * i * kStep * 6), std::cos(b * i * kStep * 9), 0.3f * i * kStep};
        });
        const Owned<sinew_curve2> curve(FitBSplineToSamples(solver, 0, 2 + run % 2, tolerance, 0, 0, samples.data(), 3,
                                                            count, kStep, GetCurveFormatType(D3K8uC8u), 0, &achieved,
                                                            nullptr));
        ASSERT_TRUE(curve);
        if (!achieved) continue;
        ++successes;
        for (int i = 0; i < count; ++i) {
            const Floats value = ValueAt(*curve, static_cast<float>(i) * kStep);
            float squared = 0;
            for (int j = 0; j < 3; ++j) squared += (value[j] - samples[3 * i + j]) * (value[j] - samples[3 * i + j]);
            ASSERT_LE(squared, tolerance * tolerance) << "run " << run << ", sample " << i;
        }
    }
    EXPECT_GT(successes, 500);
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

// Five samples are too few to split a line at, and the line that best fits a lone spike in the middle is flat: it
// misses the spike, and must not be passed off as a constant that met the tolerance.
TEST_F(CurveCompression, AFlatFitThatMissedIsNoConstant) {
    params.Degree = 1;
    Floats spike(15, 0);
    spike[6] = 10;
    const Owned<sinew_curve2> curve = Compress(0, spike, 3);
    EXPECT_FALSE(achieved);
    EXPECT_FALSE(CurveIsConstantOrIdentity(*curve));
}

// No curve of degree 4 can be played, so none is fitted.
TEST(BSplineSolver, RefusesADegreeBeyondWhatCurvesPlay) {
    LeakCheck leaks;
    LogCapture log;
    const float knots[] = {0, 1}, controls[] = {0, 1, 2, 3, 4};
    const Owned<sinew_curve2> played(BuildCurve(GetCurveFormatType(CurveFormat::DaK32fC32f), 4, 1, 2, knots, controls));
    float value = -1;
    EvaluateCurveAtT(1, false, false, *played, false, 0, 0.5f, &value, controls);
    EXPECT_EQ(value, -1);
    log.Expect("Degree 4 is out of range [0, 4)");

    BSplineSolver* solver = AllocateBSplineSolver(4, 10, 1);
    const Floats line = Tabulate(10, [](int i) { return Floats{0.5f * i}; });
    bool achieved = true;
    int32_t bytes = 0;
    EXPECT_EQ(FitBSplineToSamples(solver, 0, 4, 0.1f, 0, 0, line.data(), 1, 10, kStep, nullptr, 0, &achieved, &bytes),
              nullptr);
    EXPECT_FALSE(achieved);
    EXPECT_EQ(bytes, -1);
    log.Expect("Degree 4 is out of range [0, 4)");
    DeallocateBSplineSolver(solver);
}

/// A solver takes its record and then one block for all its buffers; refused either, there is no solver. A fit
/// without a solver gives no curve and reports the miss.
TEST(BSplineSolver, AFitNeedsASolverAndASolverNeedsMemory) {
    LeakCheck leaks;
    for (const int granted : {0, 1, 2}) {
        RefusingHeap heap(granted);
        BSplineSolver* solver = AllocateBSplineSolver(3, 100, 4);
        EXPECT_EQ(solver != nullptr, granted == 2) << granted;
        DeallocateBSplineSolver(solver);
    }
    const float samples[] = {0, 1, 2};
    bool achieved = true;
    int32_t bytes = 0;
    LogCapture log;
    EXPECT_EQ(FitBSplineToSamples(nullptr, 0, 1, 0.1f, 0, 0, samples, 1, 3, 1, nullptr, 0, &achieved, &bytes), nullptr);
    log.Expect("Solver is not allowed to be NULL");
    EXPECT_FALSE(achieved);
    EXPECT_EQ(bytes, -1);
}

/// A line through the samples but two, of which the first is not measured: the error is that of the others, the
/// largest the first of two equal ones.
TEST(CurveError, MeasuresEverySampleButTheFirst) {
    const auto line = MakeCurve(DaK32fC32f, 1, {0, 4}, {0, 4});
    const Floats samples = {10, 1, 2.5f, 3.5f, 4};
    CurveErrorStatistics statistics;
    ComputeCurveError(0, 1, 4, *line, 5, samples.data(), &statistics);
    EXPECT_EQ(statistics.LargestErrorSample, 2);
    EXPECT_EQ(statistics.LargestErrorKnot, CurveFindKnot(*line, 2));
    EXPECT_FLOAT_EQ(statistics.LargestError, 0.25f);
    EXPECT_FLOAT_EQ(statistics.ErrorSum, 0.5f);

    LogCapture log;
    ComputeCurveError(0, 1, 4, *line, 5, samples.data(), nullptr);
    log.Expect("Result is not allowed to be NULL");
}

TEST(OrientationTolerance, ConvertsDegreesBothWaysAndRefusesWhatIsOutOfRange) {
    EXPECT_EQ(GetOrientationToleranceFromDegrees(0), 0);
    EXPECT_NEAR(GetOrientationToleranceFromDegrees(180), 1, 1e-7);
    EXPECT_NEAR(GetDegreesFromOrientationTolerance(1), 180, 1e-4);
    EXPECT_NEAR(GetDegreesFromOrientationTolerance(GetOrientationToleranceFromDegrees(90)), 90, 1e-4);
    EXPECT_NEAR(GetDegreesFromOrientationTolerance(GetOrientationToleranceFromDegrees(0.05f)), 0.05f, 1e-3);

    LogCapture log;
    EXPECT_EQ(GetOrientationToleranceFromDegrees(-1), 0);
    log.Expect("Degrees -1.000000 is out of range [0.000000, ");
    for (const float tolerance : {-0.5f, 2.5f}) {
        EXPECT_EQ(GetDegreesFromOrientationTolerance(tolerance), 180);
        log.Expect(tolerance < 0 ? "Tolerance -0.500000 is out of range [0.000000, 2.000000]"
                                 : "Tolerance 2.500000 is out of range [0.000000, 2.000000]");
    }
}

}  // namespace
}  // namespace sinew
