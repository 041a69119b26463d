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

#ifdef __SSE2__

/// Gathers the curves that can be sampled four at a time, by format and degree, and samples each group four at a time
/// once it holds kHeld, and what is left over at the end.
class OrientationBatch {
public:
    OrientationBatch(bool backwardsLoop, bool forwardsLoop, float duration, float t, const float* identity)
        : backwardsLoop(backwardsLoop), forwardsLoop(forwardsLoop), duration(duration), t(t), identity(identity) {}

    void Add(const sinew_curve2& curve, float* result) {
        const auto& header = *static_cast<const CurveDataHeader*>(curve.CurveData.Object.Get());
        const bool wide = header.Format == CurveFormat::D4nK16uC15u, narrow = header.Format == CurveFormat::D4nK8uC7u;
        if (!(wide || narrow) || header.Degree < 1 || header.Degree > kMaxCurveDegree) return One(curve, result);

        Group& group = groups[narrow][header.Degree - 1];
        group.curves[group.count] = &curve;
        group.results[group.count] = result;
        if (++group.count == kHeld) Flush(group, narrow, header.Degree);
    }

    void Finish() {
        for (int narrow = 0; narrow < 2; ++narrow) {
            for (int degree = 1; degree <= kMaxCurveDegree; ++degree) Flush(groups[narrow][degree - 1], narrow, degree);
        }
    }

private:
    // Curves are held until a group has this many, so that their records are first read one after another, with
    // nothing in between to hold back the loads, and are then sampled four at a time.
    static constexpr int kHeld = 32;

    struct Group {
        const sinew_curve2* curves[kHeld];
        float* results[kHeld];
        int count = 0;
    };

    void One(const sinew_curve2& curve, float* result) const {
        EvaluateCurveAtT(4, true, backwardsLoop, curve, forwardsLoop, duration, t, result, identity);
    }

    template <class Stored, int Degree>
    void SampleGroup(const Group& group) const {
        using Record = QuaternionCurveData<Stored>;
        for (int start = 0; start < group.count; start += 4) {
            const int count = std::min(group.count - start, 4);
            const Record* data[4];
            float* results[4];
            // Four that are not all there repeat the last curve, and drop what that gives.
            float spare[4];
            for (int lane = 0; lane < 4; ++lane) {
                const int from = start + (lane < count ? lane : count - 1);
                data[lane] = static_cast<const Record*>(group.curves[from]->CurveData.Object.Get());
                results[lane] = lane < count ? group.results[from] : spare;
            }
            bool sampled[4];
            SSEQuaternionInterior<Stored>::template SampleFour<Degree>(data, t, results, sampled);
            for (int lane = 0; lane < count; ++lane) {
                if (!sampled[lane]) One(*group.curves[start + lane], group.results[start + lane]);
            }
        }
    }

    template <int Degree>
    void SampleGroupOfDegree(const Group& group, bool narrow) const {
        if (narrow) {
            SampleGroup<uint8_t, Degree>(group);
        } else {
            SampleGroup<uint16_t, Degree>(group);
        }
    }

    // Add lets only degrees 1 to 3 into a group. A switch rather than a table of member pointers, which the
    // sanitizers' bounds check misreads.
    void Flush(Group& group, bool narrow, int degree) const {
        if (group.count == 0) return;
        switch (degree) {
        case 1: SampleGroupOfDegree<1>(group, narrow); break;
        case 2: SampleGroupOfDegree<2>(group, narrow); break;
        default: SampleGroupOfDegree<3>(group, narrow); break;
        }
        group.count = 0;
    }

    bool backwardsLoop, forwardsLoop;
    float duration, t;
    const float* identity;
    Group groups[2][kMaxCurveDegree];
};

#endif

}  // namespace

void EvaluateOrientationCurvesAtT(int32_t count, const sinew_curve2* const* curves, bool backwardsLoop,
                                  bool forwardsLoop, float duration, float t, float* results, const float* identity) {
#ifdef __SSE2__
    OrientationBatch batch(backwardsLoop, forwardsLoop, duration, t, identity);
    for (int32_t i = 0; i < count; ++i) batch.Add(*curves[i], results + 4 * i);
    batch.Finish();
#else
    for (int32_t i = 0; i < count; ++i)
        EvaluateCurveAtT(4, true, backwardsLoop, *curves[i], forwardsLoop, duration, t, results + 4 * i, identity);
#endif
}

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
