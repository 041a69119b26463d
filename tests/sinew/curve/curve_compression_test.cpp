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

TEST_F(CurveCompression, AQuickTurnIsFittedInShortSpansRatherThanKeptWhole) {
    // Half a radian each way, twice a second, keyed 30 times a second: only spans of two keys follow it closely.
    const auto rotation = [](int i) { return Turn(1, 0.3, 0.2, 0.5 * std::sin(i * 2 * M_PI * 2 / 30)); };
    const Floats identity = {0, 0, 0, 1};
    params.IdentityVector = identity.data();
    params.ErrorTolerance = GetOrientationToleranceFromDegrees(0.05f);
    const auto curve =
        Compress(SolverEvaluateAsQuaternions | SolverPinEnds | SolverExtraStartKnots, Tabulate(301, rotation), 4);
    ASSERT_TRUE(curve && achieved);
    EXPECT_EQ(CurveGetHeader(*curve).Format, D4nK16uC15u);
    for (int i = 0; i < 301; ++i) {
        const Floats played = ValueAt(*curve, i * kStep, true), wanted = rotation(i);
        double chordSquared = 0;
        for (int j = 0; j < 4; ++j) chordSquared += std::pow(played[j] - wanted[j], 2);
        ASSERT_LE(2 * std::sqrt(chordSquared) * 180 / M_PI, 0.0502) << i;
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
