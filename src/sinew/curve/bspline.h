#pragma once

#include <cstdint>

#include "sinew/math/vector.h"

/// Non-uniform B-splines over a window of knots and controls.
///
/// `knots` and `controls` point at the knot that ends the span holding `t`, and at that knot's control. A spline of
/// degree d reads knots[-d .. d-1] and the d + 1 controls that end at `controls`. The windows are trusted.
namespace sinew {

inline constexpr int32_t kMaxCurveDegree = 3;

/// How far `t` lies from one knot to another. A span of no length is a step, so that the nearest control is held.
inline float SpanFraction(float t, float from, float to) {
    if (to > from) [[likely]]
        return (t - from) / (to - from);
    return t < from ? 0.0f : 1.0f;
}

/// Writes the basis weights in closed form into weights[-Degree .. 0]. `Real` is a float, or a type that holds several
/// and has its own SpanFraction, for sampling several curves at once by the same steps.
template <int Degree, class Real = float>
inline void ComputeBasisWeights(const Real* knots, Real t, Real* weights) {
    static_assert(Degree >= 0 && Degree <= kMaxCurveDegree);
    [[maybe_unused]] const auto u = [&](int from, int to) { return SpanFraction(t, knots[from], knots[to]); };
    if constexpr (Degree == 0) {
        weights[0] = Real(1);
    } else if constexpr (Degree == 1) {
        weights[0] = u(-1, 0);
        weights[-1] = 1 - weights[0];
    } else if constexpr (Degree == 2) {
        const Real p = u(-2, 0), r = u(-1, 0);
        const Real lastTwo = p + r - p * r;
        weights[-2] = 1 - lastTwo;
        weights[0] = r * u(-1, 1);
        weights[-1] = lastTwo - weights[0];
    } else {
        const Real a = u(-1, 0), b = u(-2, 0), c = u(-3, 0), e = u(-2, 1), g = u(-1, 1), h = u(-1, 2);
        weights[-3] = (1 - c) * (1 - b) * (1 - a);
        weights[-2] = c * (1 - b) * (1 - a) + b * (1 - a) * (1 - e) + a * (1 - g) * (1 - e);
        weights[-1] = b * (1 - a) * e + a * (1 - g) * e + a * g * (1 - h);
        weights[0] = a * g * h;
    }
}

/// The spline's value, not normalised. Unrolls completely where `dimension` is a constant.
template <int Degree>
inline void BlendControls(int32_t dimension, const float* knots, const float* controls, float t, float* result) {
    float weights[Degree + 1];
    ComputeBasisWeights<Degree>(knots, t, weights + Degree);
    const float* first = controls - Degree * dimension;
    for (int32_t j = 0; j < dimension; ++j) {
        float sum = weights[0] * first[j];
#pragma GCC unroll 3
        for (int k = 1; k <= Degree; ++k) sum += weights[k] * first[k * dimension + j];
        result[j] = sum;
    }
}

/// Brings a blended value back to unit length. A 3-vector gets a single Newton step, exact only near length 1.
inline void NormalizeBSplineSample(int32_t degree, int32_t dimension, float* value) {
    // In the dimensions that tracks use, a control that is merely copied stays as it is.
    if (degree == 0 && (dimension <= 4 || dimension == 9)) return;
    if (dimension == 4) return Normalize4(value);

    float lengthSquared = 0;
    for (int32_t j = 0; j < dimension; ++j) lengthSquared += value[j] * value[j];
    const float scale = dimension == 3 ? (3 - lengthSquared) * 0.5f : 1 / std::sqrt(lengthSquared);
    for (int32_t j = 0; j < dimension; ++j) value[j] *= scale;
}

/// Writes the basis weights of any degree into weights[-degree .. 0].
void ComputeBSplineWeights(uint32_t degree, const float* knots, float t, float* weights);

/// Logs and leaves `result` alone when the degree is not 0 to 3.
void SampleBSpline(int32_t degree, int32_t dimension, bool normalize, const float* knots, const float* controls,
                   float t, float* result);

// These two trust the degree.
void SampleBSplinePlain(int32_t degree, int32_t dimension, const float* knots, const float* controls, float t,
                        float* result);
void SampleBSplineNormalized(int32_t degree, int32_t dimension, const float* knots, const float* controls, float t,
                             float* result);

}  // namespace sinew
