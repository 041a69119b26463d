#include "sinew/curve/fit/bspline_solver.h"

#include <algorithm>

#include "sinew/curve/bspline.h"
#include "sinew/curve/curve.h"
#include "sinew/curve/curve_builder.h"
#include "sinew/curve/curve_evaluation.h"
#include "sinew/curve/curve_types.h"
#include "sinew/curve/fit/curve_error.h"
#include "sinew/curve/fit/spline_fit.h"
#include "sinew/curve/formats/format_table.h"
#include "sinew/math/scalar.h"

namespace sinew {

struct BSplineSolver {
    SplineFit fit;
    Vector<float> knots;  // In samples.
    Vector<float> otherKnots;
    Vector<float> knotSeconds;
    Vector<float> controls;
};

namespace {

/// The squared error of a curve, through the evaluator that plays it.
class ErrorMeter {
public:
    ErrorMeter(uint32_t flags, int32_t dimension)
        : orientations(flags & SolverEvaluateAsQuaternions), value(dimension), identity(dimension) {
        if (orientations && dimension > 0) identity.back() = 1;
    }

    double At(const sinew_curve2& curve, float t, const float* sample) {
        const int32_t dimension = static_cast<int32_t>(value.size());
        EvaluateCurveAtT(dimension, orientations, false, curve, false, 0, t, value.data(), identity.data());
        const double distance = MeasureDistance(orientations ? ErrorMetric::Orientation : ErrorMetric::Euclidean,
                                                dimension, value.data(), sample);
        return std::isnan(distance) ? kUnbounded : distance * distance;
    }

private:
    bool orientations;
    Vector<float> value;
    Vector<float> identity;
};

/// One run of samples being fitted in one format.
struct Fitting {
    BSplineSolver& solver;
    uint32_t flags;
    int32_t degree;
    SampleRun samples;
    float dT;
    const TypeDefinition* type;
    double allowedError;
    ErrorMeter meter{flags, samples.dimension};
    Vector<float>& knots = solver.knots;
    bool gaveUp = false;

    int32_t KnotCount() const { return static_cast<int32_t>(knots.size()); }
    int32_t MaxKnotCount() const { return GetMaximumKnotCount(samples.count, degree); }

    /// How many knots sample i needs for the curve to be free to jump or to turn a corner there.
    int32_t BreakAt(int32_t i, float c0Threshold, float c1Threshold) const {
        float before = 0, after = 0, bend = 0;
        for (int32_t j = 0; j < samples.dimension; ++j) {
            const float in = samples[i][j] - samples[i - 1][j], out = samples[i + 1][j] - samples[i][j];
            before += in * in;
            after += out * out;
            bend += (in - out) * (in - out);
        }
        if ((flags & SolverAllowC0Splitting) && std::max(before, after) > c0Threshold * c0Threshold) return degree + 1;
        return (flags & SolverAllowC1Splitting) && bend > c1Threshold * c1Threshold ? degree : 0;
    }

    void SeedKnots(float c0Threshold, float c1Threshold) {
        constexpr float kStartKnotSpacing = 0.125f;
        const float end = static_cast<float>(samples.count - 1);
        knots.assign(1, 0.0f);
        if (flags & SolverExtraStartKnots) {
            for (int32_t i = 1; i < degree; ++i)
                knots.push_back(std::min(static_cast<float>(i) * kStartKnotSpacing, end));
        }
        for (int32_t i = 1; i < samples.count - 1; ++i)
            knots.insert(knots.end(), BreakAt(i, c0Threshold, c1Threshold), static_cast<float>(i));
        if (knots.size() == 1) {
            for (int32_t i = 1; i < degree; ++i)
                knots.push_back(static_cast<float>(i) * end / static_cast<float>(degree));
        }
        knots.push_back(end);
    }

    /// Builds in seconds from the start: quantised knots round differently in other units, and what is measured has to
    /// be what is returned.
    Owned<sinew_curve2> Build() {
        solver.fit.Solve(degree, knots, samples, solver.controls);
        if (flags & SolverPinEnds) {
            std::copy_n(samples[0], samples.dimension, solver.controls.begin());
            std::copy_n(samples[samples.count - 1], samples.dimension, solver.controls.end() - samples.dimension);
        }
        solver.knotSeconds.clear();
        for (const float knot : knots) solver.knotSeconds.push_back(knot * dT);
        return Owned<sinew_curve2>(BuildCurve(type, degree, samples.dimension, KnotCount(), solver.knotSeconds.data(),
                                              solver.controls.data()));
    }

    bool Misses(const sinew_curve2& curve, int32_t sample) {
        return meter.At(curve, static_cast<float>(sample) * dT, samples[sample]) > allowedError;
    }

    /// A span must hold three samples to be halved, and twice that when it is the first or follows a break, where
    /// the curve has the fewest controls to bend with.
    bool IsLongEnoughToSplit(int32_t rightKnot) const {
        constexpr float kShortestSplit = 3.0f, kShortestSplitAfterBreak = 6.0f;
        const bool startsPiece = rightKnot == 1 || knots[rightKnot - 1] == knots[rightKnot - 2];
        return knots[rightKnot] - knots[rightKnot - 1] >= (startsPiece ? kShortestSplitAfterBreak : kShortestSplit);
    }

    /// Halves each span that holds a sample which misses the tolerance, and says whether there was one to halve. Every
    /// sample is measured, the ends too: an end that is not pinned can miss, and skipping it would call such a fit a
    /// success. The spans between the extra start knots hold no sample but the first and can never be split, so the
    /// span after them answers for it; the last span holds the last sample.
    bool Refine(const sinew_curve2& curve) {
        Vector<float>& refined = solver.otherKnots;
        refined.assign(1, knots[0]);
        gaveUp = false;
        int32_t added = 0, sample = 0;
        for (int32_t right = 1; right < KnotCount(); ++right) {
            const bool last = right == KnotCount() - 1;
            bool missed = false;
            for (; knots[right] >= 1 && sample < samples.count && (static_cast<float>(sample) < knots[right] || last);
                 ++sample) {
                missed = missed || Misses(curve, sample);
            }
            if (missed && IsLongEnoughToSplit(right) && KnotCount() + added + 1 < MaxKnotCount()) {
                refined.push_back((knots[right - 1] + knots[right]) / 2);
                ++added;
            } else if (missed) {
                gaveUp = true;
            }
            refined.push_back(knots[right]);
        }
        knots.swap(refined);
        return added > 0;
    }

    /// Starts where a miss is likeliest.
    bool MissesAny(const sinew_curve2& curve, int32_t firstSample) {
        for (int32_t i = 0; i < samples.count; ++i) {
            if (Misses(curve, (firstSample + i) % samples.count)) return true;
        }
        return false;
    }

    void RemoveKnots(Owned<sinew_curve2>& best) {
        constexpr int32_t kFewestKnots = 3;
        int32_t index = flags & SolverExtraStartKnots ? 2 : 1;
        while (index < KnotCount() - 1 && KnotCount() > kFewestKnots) {
            const float removed = knots[index];
            knots.erase(knots.begin() + index);
            Owned<sinew_curve2> curve = Build();
            if (curve && !MissesAny(*curve, FloorToInt32(knots[index - 1]))) {
                best = std::move(curve);
            } else {
                knots.insert(knots.begin() + index++, removed);
            }
        }
    }

    /// `curve` ends up as the last attempt, or null.
    bool Run(int32_t maxCurveBytes, Owned<sinew_curve2>& curve) {
        do {
            curve = Build();
            if (!curve || (maxCurveBytes > 0 && GetResultingCurveSizeOfCopy(*curve) > maxCurveBytes) ||
                KnotCount() >= MaxKnotCount())
                return false;
        } while (Refine(*curve));
        if (gaveUp) return false;
        if (flags & SolverReduceKnots) RemoveKnots(curve);
        return true;
    }
};

bool FormatSuitsDimension(const TypeDefinition* type, int32_t dimension) {
    const int32_t format = CurveFindFormatFromDefinition(type);
    return format < 0 || kCurveFormats[format].FixedDimension == 0 || kCurveFormats[format].FixedDimension == dimension;
}

}  // namespace

BSplineSolver* AllocateBSplineSolver(int32_t degree, int32_t maxSampleCount, int32_t dimension) {
    BSplineSolver* solver = New<BSplineSolver>();
    if (solver && degree >= 0 && maxSampleCount > 0 && dimension > 0)
        solver->fit.Reserve(maxSampleCount, degree, dimension);
    return solver;
}

void DeallocateBSplineSolver(BSplineSolver* solver) {
    Delete(solver);
}

sinew_curve2* FitBSplineToSamples(BSplineSolver* solver, uint32_t flags, int32_t degree, float errorTolerance,
                                  float c0Threshold, float c1Threshold, const float* samples, int32_t dimension,
                                  int32_t sampleCount, float dT, const TypeDefinition* curveType, int32_t maxCurveBytes,
                                  bool* achievedTolerance, int32_t* curveBytes) {
    const TypeDefinition* type = curveType ? curveType : GetCurveFormatType(CurveFormat::DaK32fC32f);
    Owned<sinew_curve2> curve;
    bool achieved = false;
    if (RequireNotNull(solver, LogOrigin::Curve, "Solver") &&
        RequireIndex(degree, kMaxCurveDegree + 1, LogOrigin::BSpline, "Degree") &&
        Require(sampleCount > 0 && dimension > 0, LogOrigin::Curve, "SampleCount > 0 && Dimension > 0") &&
        FormatSuitsDimension(type, dimension)) {
        Fitting fitting = {*solver,
                           flags,
                           degree,
                           {samples, dimension, sampleCount},
                           dT,
                           type,
                           double{errorTolerance} * errorTolerance};
        fitting.SeedKnots(c0Threshold, c1Threshold);
        achieved = fitting.Run(maxCurveBytes, curve);
    }
    if (achievedTolerance) *achievedTolerance = achieved;
    if (curveBytes) *curveBytes = achieved ? GetResultingCurveSizeOfCopy(*curve) : -1;
    return curve.release();
}

void ComputeCurveError(uint32_t flags, int32_t dimension, float duration, const sinew_curve2& curve,
                       int32_t sampleCount, const float* samples, CurveErrorStatistics* result) {
    if (!RequireNotNull(result, LogOrigin::Curve, "Result")) return;
    *result = {};
    ErrorMeter meter(flags, dimension);
    for (int32_t i = 1; i < sampleCount; ++i) {
        const float t = static_cast<float>(i) * (duration / static_cast<float>(sampleCount - 1));
        const float error = static_cast<float>(meter.At(curve, t, samples + static_cast<size_t>(i) * dimension));
        result->ErrorSum += error;
        if (error > result->LargestError) *result = {CurveFindKnot(curve, t), i, error, result->ErrorSum};
    }
}

}  // namespace sinew
