#include "sinew/curve/fit/spline_fit.h"

#include <algorithm>
#include <cmath>

#include "sinew/curve/bspline.h"

namespace sinew {
namespace {

/// Starts each control at the sample nearest to where it has most say.
void GuessControls(int32_t degree, std::span<const float> knots, const SampleRun& samples,
                   SolverVector<float>& controls) {
    const int32_t count = static_cast<int32_t>(knots.size());
    controls.resize(knots.size() * samples.dimension);
    for (int32_t i = 0; i < count; ++i) {
        const float time =
            degree == 0 ? knots[std::max(i - 1, 0)] : (knots[i] + knots[std::min(i + degree, count) - 1]) / 2;
        const int32_t nearest = std::clamp(static_cast<int32_t>(std::lrint(time)), 0, samples.count - 1);
        std::copy_n(samples[nearest], samples.dimension, &controls[static_cast<size_t>(i) * samples.dimension]);
    }
}

}  // namespace

void SplineFit::Reserve(SolverMemory& memory, int32_t maxKnotCount, int32_t degree, int32_t dimension) {
    matrix.Reserve(memory, maxKnotCount, degree + 1);
    ReserveIn(memory, corrections, static_cast<size_t>(maxKnotCount) * dimension);
}

size_t SplineFit::RoomToReserve(int32_t maxKnotCount, int32_t degree, int32_t dimension) {
    const auto knots = static_cast<size_t>(maxKnotCount);
    return RoomFor<double>(knots * (degree + 1)) + RoomFor<double>(knots * dimension);
}

// Solves for corrections to a guess. Where knots repeat, some controls touch no sample at all; they then stay on the
// motion, whereas solving for the controls themselves would drop them to zero and the curve with them, between frames.
void SplineFit::Solve(int32_t degree, std::span<const float> knots, const SampleRun& samples,
                      SolverVector<float>& controls) {
    GuessControls(degree, knots, samples, controls);
    matrix.Reset(static_cast<int32_t>(knots.size()), degree + 1);
    corrections.assign(controls.size(), 0.0);
    switch (degree) {
    case 0: AccumulateNormalEquations<0>(knots, samples, controls); break;
    case 1: AccumulateNormalEquations<1>(knots, samples, controls); break;
    case 2: AccumulateNormalEquations<2>(knots, samples, controls); break;
    default: AccumulateNormalEquations<3>(knots, samples, controls); break;
    }
    matrix.Solve(samples.dimension, corrections.data());
    for (size_t i = 0; i < controls.size(); ++i) controls[i] = static_cast<float>(controls[i] + corrections[i]);
}

template <int Degree>
void SplineFit::AccumulateNormalEquations(std::span<const float> knots, const SampleRun& samples,
                                          std::span<const float> controls) {
    const int32_t last = static_cast<int32_t>(knots.size()) - 1;
    const int32_t dimension = samples.dimension;
    int32_t span = 0;
    for (int32_t sample = 0; sample < samples.count; ++sample) {
        const float t = static_cast<float>(sample);
        while (span < last && knots[span] <= t) ++span;

        float window[2 * Degree + 1], weights[Degree + 1];
        for (int k = 0; k <= 2 * Degree; ++k) window[k] = knots[std::clamp(span - Degree + k, 0, last)];
        ComputeBasisWeights<Degree>(window + Degree, t, weights + Degree);

        // Playback repeats control 0 before the start, so the weights of earlier controls are its own.
        const int skipped = std::max(Degree - span, 0);
        for (int k = 0; k < skipped; ++k) weights[skipped] += weights[k];

        const int32_t first = span - Degree;
        for (int k = skipped; k <= Degree; ++k) {
            for (int l = skipped; l <= k; ++l) matrix.At(first + k, first + l) += double{weights[k]} * weights[l];
        }
        for (int32_t j = 0; j < dimension; ++j) {
            double residual = samples[sample][j];
            for (int k = skipped; k <= Degree; ++k)
                residual -= double{weights[k]} * controls[(first + k) * dimension + j];
            for (int k = skipped; k <= Degree; ++k) corrections[(first + k) * dimension + j] += weights[k] * residual;
        }
    }
}

}  // namespace sinew
