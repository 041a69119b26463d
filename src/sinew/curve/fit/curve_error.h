#pragma once

/// How far a curve is from samples, or from standing still.

#include <cstdint>

#include "sinew/core/memory.h"
#include "sinew/curve/curve_data.h"

namespace sinew {

enum class ErrorMetric : int32_t {
    Euclidean,
    Orientation,  // One minus the quaternions' dot product.
    SumOfDifferences,
};

double MeasureDistance(ErrorMetric metric, int32_t dimension, const float* a, const float* b);

/// The largest distance of `count` values from the reference; unbounded when that is null.
float MeasureLargestDeviation(ErrorMetric metric, int32_t dimension, int32_t count, const float* values,
                              const float* reference);

/// True when the curve's controls all lie within the tolerance of the reference value, which makes `controlCount` 0,
/// or of the first control, which makes it 1. `controls` gets them all, decoded.
bool CurveIsConstantWithinTolerance(const sinew_curve2& curve, const float* reference, float tolerance,
                                    ErrorMetric metric, Vector<float>& controls, int32_t& controlCount);

/// Between an angle and the orientation metric. Values out of range are logged.
float GetOrientationToleranceFromDegrees(float degrees);
float GetDegreesFromOrientationTolerance(float tolerance);

}  // namespace sinew
