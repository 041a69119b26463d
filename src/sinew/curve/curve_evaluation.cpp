#include "sinew/curve/curve_evaluation.h"

#include <algorithm>

#include "sinew/core/memory.h"
#include "sinew/curve/bspline.h"
#include "sinew/curve/curve.h"
#include "sinew/curve/formats/format_table.h"
#include "sinew/curve/formats/sse_quaternion_interior.h"
#include "sinew/math/quaternion.h"

namespace sinew {
namespace {

/// The buffers of a window that is being padded.
struct Window {
    int32_t dimension;
    float* knots;
    float* controls;
    const float* identity;

    float* Control(int32_t slot) const { return controls + slot * dimension; }

    /// Fills the slots beyond `edge`, in `direction`, up to but not including `end`. `shift` is the time from this
    /// cycle to the neighbouring one, and `step` from there on.
    void Pad(int32_t edge, int32_t end, int32_t direction, const sinew_curve2* cycle, float shift, float step) const {
        const bool hasKnots = cycle && CurveGetKnotCount(*cycle) > 0;
        const int32_t period = hasKnots ? std::max(CurveGetKnotCount(*cycle) - 1, 1) : 0;
        int32_t taken = 0;
        for (int32_t slot = edge + direction; slot != end; slot += direction) {
            if (!hasKnots) {
                knots[slot] = knots[slot - direction] + (cycle ? step : 0.0f);
                std::copy_n(cycle ? identity : Control(edge), dimension, Control(slot));
                continue;
            }
            knots[slot] =
                CurveExtractKnotValue(*cycle, direction > 0 ? taken : period - 1 - taken, Control(slot), identity) +
                shift;
            if (++taken == period) {
                taken = 0;
                shift += step;
            }
        }
    }
};

}  // namespace

bool ConstructBSplineBuffers(int32_t dimension, const sinew_curve2* previous, const sinew_curve2& curve,
                             const sinew_curve2* next, float previousOffset, float nextOffset, float nextStep,
                             int32_t knotIndex, float* knotBuffer, float* controlBuffer, const float*& knots,
                             const float*& controls, const float* identity) {
    const int32_t degree = CurveGetDegree(curve);
    const int32_t size = std::max(2 * degree, 1);
    const int32_t count = std::max(CurveGetKnotCount(curve) - (next && degree > 0 ? 1 : 0), 1);
    const int32_t start = knotIndex - degree;
    const bool padded = start < 0 || start + size > count;

    if (const FloatCurveData* data = CurveGetContentsOfDaK32fC32f(curve); data && !padded && !data->Knots.empty()) {
        knots = &data->Knots[knotIndex];
        controls = &data->Controls[knotIndex * dimension];
        return false;
    }

    const Window window = {dimension, knotBuffer, controlBuffer, identity};
    const int32_t firstSlot = std::max(-start, 0);
    const int32_t endSlot = std::min(size, count - start);
    CurveExtractKnotValues(curve, start + firstSlot, endSlot - firstSlot, knotBuffer + firstSlot,
                           window.Control(firstSlot), identity);
    if (firstSlot > 0) window.Pad(firstSlot, -1, -1, previous, -previousOffset, -previousOffset);
    if (endSlot < size) window.Pad(endSlot - 1, size, 1, next, nextOffset, nextStep);
    knots = knotBuffer + degree;
    controls = window.Control(degree);
    return padded;
}

void EvaluateCurveAtKnotIndex(int32_t dimension, bool normalize, bool backwardsLoop, const sinew_curve2& curve,
                              bool forwardsLoop, float duration, int32_t knotIndex, float t, float* result,
                              const float* identity) {
    const int32_t knotCount = CurveGetKnotCount(curve);
    if (knotCount == 0) {
        std::copy_n(identity, dimension, result);
        return;
    }
    if (CurveIsConstantNotIdentity(curve)) {
        CurveExtractKnotValue(curve, 0, result, identity);
        return;
    }
    const int32_t degree = CurveGetDegree(curve);
    if (!RequireIndex(degree, kMaxCurveDegree + 1, LogOrigin::BSpline, "Degree")) return;

    constexpr int32_t kSlots = 2 * kMaxCurveDegree;
    constexpr int32_t kLargestStackDimension = 16;
    float knotBuffer[kSlots] = {};
    float stackControls[kSlots * kLargestStackDimension];
    Vector<float> heapControls(dimension > kLargestStackDimension ? kSlots * dimension : 0);
    float* controlBuffer = heapControls.empty() ? stackControls : heapControls.data();

    const float *knots, *controls;
    const bool padded = ConstructBSplineBuffers(
        dimension, backwardsLoop ? &curve : nullptr, curve, forwardsLoop ? &curve : nullptr, duration, duration,
        duration, std::min(knotIndex, knotCount - 1), knotBuffer, controlBuffer, knots, controls, identity);
    // A rotation that has gone once round starts its next cycle on the other hemisphere.
    if (padded && normalize && dimension == 4) EnsureQuaternionContinuity(degree + 1, controlBuffer);
    SampleBSpline(degree, dimension, normalize, knots, controls, t, result);
}

void EvaluateCurveAtT(int32_t dimension, bool normalize, bool backwardsLoop, const sinew_curve2& curve,
                      bool forwardsLoop, float duration, float t, float* result, const float* identity) {
    if (GetCurveFormatOps(curve).SampleInterior(curve.CurveData.Object, t, normalize, result)) return;
    EvaluateCurveAtKnotIndex(dimension, normalize, backwardsLoop, curve, forwardsLoop, duration,
                             CurveFindKnot(curve, t), t, result, identity);
}

}  // namespace sinew
