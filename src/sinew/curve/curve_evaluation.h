#pragma once

/// A curve's value at a time. Past either end the spline's window is padded: with the end's own knot and control, or,
/// when looping that way, from the neighbouring cycle. Looping forwards drops the last knot for the next cycle's first,
/// so a clip that loops ends with a copy of its first key. No state is kept.

#include <cstdint>

#include "sinew/curve/curve_data.h"

namespace sinew {

/// Points `knots` and `controls` at the window round a knot, as SampleBSpline wants it, and says whether it had to be
/// padded. The buffers hold twice the degree, and at least one, of knots and of controls. `previous` and `next` are the
/// curves of the neighbouring cycles, or null; `nextOffset` is when the next one starts and `nextStep` its length.
bool ConstructBSplineBuffers(int32_t dimension, const sinew_curve2* previous, const sinew_curve2& curve,
                             const sinew_curve2* next, float previousOffset, float nextOffset, float nextStep,
                             int32_t knotIndex, float* knotBuffer, float* controlBuffer, const float*& knots,
                             const float*& controls, const float* identity);

/// `identity` is the value of a curve that has none of its own. A degree above 3 is logged and nothing is written.
void EvaluateCurveAtT(int32_t dimension, bool normalize, bool backwardsLoop, const sinew_curve2& curve,
                      bool forwardsLoop, float duration, float t, float* result, const float* identity);

/// The same with the knot that CurveFindKnot gives for `t`.
void EvaluateCurveAtKnotIndex(int32_t dimension, bool normalize, bool backwardsLoop, const sinew_curve2& curve,
                              bool forwardsLoop, float duration, int32_t knotIndex, float t, float* result,
                              const float* identity);

}  // namespace sinew
