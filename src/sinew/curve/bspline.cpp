#include "sinew/curve/bspline.h"

#include "sinew/core/log.h"

namespace sinew {
namespace {

/// Names the common dimensions, so that the compiler unrolls each.
template <int Degree>
void Blend(int32_t dimension, const float* knots, const float* controls, float t, float* result) {
    switch (dimension) {
    case 1: return BlendControls<Degree>(1, knots, controls, t, result);
    case 2: return BlendControls<Degree>(2, knots, controls, t, result);
    case 3: return BlendControls<Degree>(3, knots, controls, t, result);
    case 4: return BlendControls<Degree>(4, knots, controls, t, result);
    case 9: return BlendControls<Degree>(9, knots, controls, t, result);
    default: return BlendControls<Degree>(dimension, knots, controls, t, result);
    }
}

/// The Cox-de Boor recursion, raising the degree by one in each round.
void ComputeWeightsOfAnyDegree(int32_t degree, const float* knots, float t, float* weights) {
    weights[0] = 1;
    for (int32_t round = 1; round <= degree; ++round) {
        weights[-round] = 0;
        for (int32_t k = 1 - round; k <= 0; ++k) {
            const float u = SpanFraction(t, knots[k - 1], knots[k - 1 + round]);
            weights[k - 1] += (1 - u) * weights[k];
            weights[k] *= u;
        }
    }
}

}  // namespace

void ComputeBSplineWeights(uint32_t degree, const float* knots, float t, float* weights) {
    switch (degree) {
    case 2: return ComputeBasisWeights<2>(knots, t, weights);
    case 3: return ComputeBasisWeights<3>(knots, t, weights);
    default: return ComputeWeightsOfAnyDegree(static_cast<int32_t>(degree), knots, t, weights);
    }
}

void SampleBSplinePlain(int32_t degree, int32_t dimension, const float* knots, const float* controls, float t,
                        float* result) {
    static constexpr decltype(&Blend<0>) kBlends[] = {Blend<0>, Blend<1>, Blend<2>, Blend<3>};
    kBlends[degree](dimension, knots, controls, t, result);
}

void SampleBSplineNormalized(int32_t degree, int32_t dimension, const float* knots, const float* controls, float t,
                             float* result) {
    SampleBSplinePlain(degree, dimension, knots, controls, t, result);
    NormalizeBSplineSample(degree, dimension, result);
}

void SampleBSpline(int32_t degree, int32_t dimension, bool normalize, const float* knots, const float* controls,
                   float t, float* result) {
    if (!RequireIndex(degree, kMaxCurveDegree + 1, LogOrigin::BSpline, "Degree")) return;
    (normalize ? SampleBSplineNormalized : SampleBSplinePlain)(degree, dimension, knots, controls, t, result);
}

}  // namespace sinew
