#include "sinew/curve/fit/curve_error.h"

#include <algorithm>
#include <numbers>

#include "sinew/curve/curve.h"
#include "sinew/math/scalar.h"

namespace sinew {

double MeasureDistance(ErrorMetric metric, int32_t dimension, const float* a, const float* b) {
    const auto sum = [&](auto term) {
        double total = 0;
        for (int32_t j = 0; j < dimension; ++j) total += term(double{a[j]}, double{b[j]});
        return total;
    };
    switch (metric) {
    case ErrorMetric::Euclidean: return std::sqrt(sum([](double x, double y) { return (x - y) * (x - y); }));
    case ErrorMetric::SumOfDifferences: return sum([](double x, double y) { return std::abs(x - y); });
    case ErrorMetric::Orientation: break;
    }
    // A tenth of a degree is 4e-7, about what rounding leaves of a float quaternion's length. So divide the lengths
    // out.
    const double lengths =
        std::sqrt(sum([](double x, double) { return x * x; }) * sum([](double, double y) { return y * y; }));
    return lengths > 0 ? std::abs(1 - sum([](double x, double y) { return x * y; }) / lengths) : 1.0;
}

float MeasureLargestDeviation(ErrorMetric metric, int32_t dimension, int32_t count, const float* values,
                              const float* reference) {
    if (!reference) return kUnbounded;
    double largest = 0;
    for (int32_t i = 0; i < count; ++i)
        largest = std::max(largest, MeasureDistance(metric, dimension, values + i * dimension, reference));
    return static_cast<float>(largest);
}

bool CurveIsConstantWithinTolerance(const sinew_curve2& curve, const float* reference, float tolerance,
                                    ErrorMetric metric, Vector<float>& controls, int32_t& controlCount) {
    const int32_t count = CurveGetKnotCount(curve), dimension = CurveGetDimension(curve);
    controls.resize(static_cast<size_t>(count) * dimension);
    controlCount = 0;
    if (controls.empty()) return true;

    CurveExtractKnotValues(curve, 0, count, nullptr, controls.data(), reference);
    if (MeasureLargestDeviation(metric, dimension, count, controls.data(), reference) < tolerance) return true;
    const bool constant =
        MeasureLargestDeviation(metric, dimension, count, controls.data(), controls.data()) < tolerance;
    controlCount = constant ? 1 : count;
    return constant;
}

float GetOrientationToleranceFromDegrees(float degrees) {
    if (!RequireRange(degrees, 0.0f, kUnbounded, LogOrigin::Curve, "Degrees")) return 0;
    return static_cast<float>(1 - std::cos(degrees * std::numbers::pi / 360));
}

float GetDegreesFromOrientationTolerance(float tolerance) {
    if (!RequireRange(tolerance, 0.0f, 2.0f, LogOrigin::Curve, "Tolerance")) return 180;
    return static_cast<float>(std::acos(1.0 - tolerance) * 360 / std::numbers::pi);
}

}  // namespace sinew
