#pragma once

/// Fits a B-spline with as few knots as it can to equally spaced samples: it solves for the controls, measures the
/// curve as playback will see it, halves the spans that miss the tolerance, and repeats. A span shorter than three
/// samples (six for the first span, or one after a break) is never split, so quick motion needs dense samples or knots
/// seeded where it turns. A solver keeps its buffers between fits and serves one thread at a time.

#include <cstdint>

#include "sinew/curve/curve_data.h"

namespace sinew {

enum sinew_bspline_solver_flags : uint32_t {
    /// The samples are quaternions, each on the hemisphere of the one before (see EnsureQuaternionContinuity), and the
    /// tolerance comes from GetOrientationToleranceFromDegrees.
    SolverEvaluateAsQuaternions = 0x01,
    /// Let the curve jump where neighbouring samples are further apart than the C0 threshold.
    SolverAllowC0Splitting = 0x02,
    /// Let it turn a corner where their second difference exceeds the C1 threshold.
    SolverAllowC1Splitting = 0x04,
    /// Without these a curve of degree 2 or 3 can only start from rest.
    SolverExtraStartKnots = 0x10,
    /// Make the first and last controls the first and last samples.
    SolverPinEnds = 0x20,
    /// Afterwards try to do without each knot. Every try is a whole fit, so this is slow on long runs.
    SolverReduceKnots = 0x40,
};

struct BSplineSolver;

/// Errors are squared.
struct CurveErrorStatistics {
    int32_t LargestErrorKnot = 0;
    int32_t LargestErrorSample = 0;
    float LargestError = 0;
    float ErrorSum = 0;
};

constexpr int32_t GetMaximumKnotCount(int32_t maxSampleCount, int32_t degree) {
    return (degree + 1) * maxSampleCount;
}

BSplineSolver* AllocateBSplineSolver(int32_t degree, int32_t maxSampleCount, int32_t dimension);
void DeallocateBSplineSolver(BSplineSolver* solver);

/// Gives a curve for FreeCurve, its knots in seconds, or null when none can be made. A null type means DaK32fC32f, and
/// a `maxCurveBytes` of 0 no limit. A fit that misses the tolerance or outgrows the limit still gives its last curve,
/// with `achievedTolerance` false and `curveBytes` -1; either of those may be null.
sinew_curve2* FitBSplineToSamples(BSplineSolver* solver, uint32_t flags, int32_t degree, float errorTolerance,
                                  float c0Threshold, float c1Threshold, const float* samples, int32_t dimension,
                                  int32_t sampleCount, float dT, const TypeDefinition* curveType, int32_t maxCurveBytes,
                                  bool* achievedTolerance, int32_t* curveBytes);

/// Measures every sample but the first.
void ComputeCurveError(uint32_t flags, int32_t dimension, float duration, const sinew_curve2& curve,
                       int32_t sampleCount, const float* samples, CurveErrorStatistics* result);

}  // namespace sinew
