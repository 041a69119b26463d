#pragma once

#include <cstdint>
#include <span>

#include "sinew/core/memory.h"
#include "sinew/curve/fit/band_matrix.h"

namespace sinew {

/// Equally spaced samples of `dimension` floats each. Sample i lies at time i.
struct SampleRun {
    const float* values;
    int32_t dimension;
    int32_t count;

    const float* operator[](int32_t index) const { return values + static_cast<size_t>(index) * dimension; }
};

/// Finds the controls that bring a B-spline over given knots closest to a run of samples, in the least-squares sense.
/// The ends are clamped as playback clamps them. Degree 0 to 3; the buffers are kept from one fit to the next.
class SplineFit {
public:
    /// Room in `memory` for fits over `maxKnotCount` knots; RoomToReserve says how much that takes.
    void Reserve(SolverMemory& memory, int32_t maxKnotCount, int32_t degree, int32_t dimension);
    static size_t RoomToReserve(int32_t maxKnotCount, int32_t degree, int32_t dimension);

    /// Writes one control for each of at least two knots, whose times are in samples.
    void Solve(int32_t degree, std::span<const float> knots, const SampleRun& samples, SolverVector<float>& controls);

private:
    template <int Degree>
    void AccumulateNormalEquations(std::span<const float> knots, const SampleRun& samples,
                                   std::span<const float> controls);

    BandMatrix matrix;
    SolverVector<double> corrections;
};

}  // namespace sinew
