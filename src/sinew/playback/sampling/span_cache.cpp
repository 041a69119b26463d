#include "sinew/playback/sampling/span_cache.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <limits>
#include <new>
#include <tuple>

#include "sinew/core/memory.h"
#include "sinew/curve/curve.h"
#include "sinew/curve/curve_evaluation.h"
#include "sinew/math/quaternion.h"
#include "sinew/playback/binding/animation_binding.h"

#ifdef __SSE2__
#include "sinew/curve/formats/sse_quaternion_interior.h"
#endif

namespace sinew {

#ifdef __SSE2__

namespace {

/// Four curves of one format and degree, a lane to a curve. Each lane does the operations of the plain sampler, in its
/// order, on its own curve's numbers; only the decoding of the window is kept from one frame to the next.
template <class Stored, int Degree>
struct SpanFour {
    using Codec = QuaternionCodec<Stored>;
    using Record = typename Codec::Record;
    using Lanes = typename SSEQuaternionInterior<Stored>::Lanes;
    static constexpr int32_t kDegree = Degree;
    static constexpr int32_t kKnots = 2 * Degree;
    static constexpr CurveFormat kFormat = sizeof(Stored) == 2 ? CurveFormat::D4nK16uC15u : CurveFormat::D4nK8uC7u;
    static constexpr int32_t kLargestUnit = std::numeric_limits<Stored>::max();

    // Each lane's window: its knots in seconds, and its controls a register to a component.
    Lanes knots[kKnots];
    __m128 controls[Degree + 1][4];
    __m128 unitsPerSecond;
    __m128 secondsPerUnit;  // The reciprocal of the above, as DecodeKnots takes it, or 0 in a lane that samples alone.
    // Each lane's component ranges, which its curve's record fixes.
    typename SSEQuaternionInterior<Stored>::FourRanges ranges;
    // A lane's span holds while low <= the time in stored units < high; an empty range holds nothing.
    __m128i low, high;
    int32_t index[4];  // The knot that CurveFindKnot gives in the span, or -1.
    int32_t bone[4];
    const sinew_curve2* curve[4];    // The lane's curve, when it is of this four's kind.
    const Stored* knotsControls[4];  // Its KnotsControls, or null,
    int32_t knotCount[4];            // and how many knots lead them.
    const sinew_curve2* other[4];    // Or the curve that the lane samples alone, or null.
    const uint16_t* starts[4];       // The curve's MakeStarts, or null to search all of its knots.
    int32_t startShift[4];
    // The lanes whose windows reach an end of the curve, padded for the way of looping that these remember.
    unsigned padded = 0;
    bool paddedBefore = false, paddedAfter = false;
    float paddedLoop = 0;
    float* result[4];

    static bool Fits(const sinew_curve2* candidate) {
        const auto* header =
            candidate ? static_cast<const CurveDataHeader*>(candidate->CurveData.Object.Get()) : nullptr;
        return header && header->Format == kFormat && header->Degree == Degree;
    }

    /// A lane takes the curve of a track, and has no span yet. `firstKnots`, if any, is the curve's MakeStarts.
    void Adopt(int lane, const sinew_curve2* taken, const uint16_t* firstKnots = nullptr) {
        const bool fits = Fits(taken);
        curve[lane] = fits ? taken : nullptr;
        other[lane] = fits ? nullptr : taken;
        unitsPerSecond[lane] = fits ? Codec::KnotScale(Data(lane)) : 0;
        secondsPerUnit[lane] = fits ? 1 / unitsPerSecond[lane] : 0;
        knotsControls[lane] = fits ? Data(lane).KnotsControls.data() : nullptr;
        knotCount[lane] = fits ? Codec::KnotCount(Data(lane)) : 0;
        for (uint32_t c = 0; c < 4; ++c) {
            // As FourRanges::Of gives them; a lane that samples alone keeps finite numbers.
            const QuaternionRange range = fits ? kQuaternionRanges[Codec::Selector(Data(lane), c)] : QuaternionRange{};
            ranges.step[c][lane] = range.scale * (1.0f / Codec::kValueMask);
            ranges.offset[c][lane] = range.offset;
        }
        starts[lane] = fits ? firstKnots : nullptr;
        startShift[lane] = fits ? StartShift(knotCount[lane]) : 0;
        Forget(lane);
    }

    /// Stored times fall into runs of 2^StartShift units, about one run for every two knots.
    static int32_t StartShift(int32_t knotCount) {
        int32_t shift = 0;
        while ((kLargestUnit >> shift) + 1 > std::max(knotCount / 2, 1)) ++shift;
        return shift;
    }

    /// How many runs a curve has, or 0 when its knots are too many to be counted in a table.
    static int32_t StartCount(const sinew_curve2* curve) {
        const int32_t knotCount = Codec::KnotCount(*static_cast<const Record*>(curve->CurveData.Object.Get()));
        return knotCount > UINT16_MAX ? 0 : (kLargestUnit >> StartShift(knotCount)) + 1;
    }

    /// For each run, the knot that the search gives at its start, from which it moves on to the time in the run.
    static void MakeStarts(const sinew_curve2* curve, uint16_t* firstKnots) {
        const Record& data = *static_cast<const Record*>(curve->CurveData.Object.Get());
        const int32_t count = Codec::KnotCount(data), shift = StartShift(count);
        for (int32_t run = 0; run <= kLargestUnit >> shift; ++run) {
            firstKnots[run] =
                static_cast<uint16_t>(FindKnotIn(count, data.KnotsControls.data(), static_cast<Stored>(run << shift)));
        }
    }

    const sinew_curve2* Current(int lane) const { return curve[lane] ? curve[lane] : other[lane]; }

    void Forget(int lane) {
        padded &= ~(1u << lane);
        reinterpret_cast<int32_t*>(&low)[lane] = INT32_MAX;
        reinterpret_cast<int32_t*>(&high)[lane] = INT32_MIN;
        index[lane] = -1;
    }

    const Record& Data(int lane) const { return *static_cast<const Record*>(curve[lane]->CurveData.Object.Get()); }

    // The lane's stored knot and control `index`, as Codec::StoredControl finds the latter.
    const Stored* KnotAt(int lane, int32_t index) const { return knotsControls[lane] + index; }
    const Stored* ControlAt(int lane, int32_t index) const {
        return knotsControls[lane] + knotCount[lane] + index * Codec::kStoredPerControl;
    }

    /// KnotIndexHolds(last + 1) for the index `last` of a span inside the curve, which ends a knot before the last or
    /// sooner, with both of its tests made: after a jump of the clock, whether the time lies before the old span or
    /// after it is a toss of a coin, which a branch between the two would mispredict half the time.
    static bool FollowsOn(int32_t last, int32_t count, const Stored* stored, Stored t) {
        return (stored[last] <= t) & ((last + 2 == count) | (t < stored[last + 1]));
    }

    /// The lane's span at `units` as CurveFindKnot gives it, looked for first after the last one, then from its run.
    /// False, with the lane forgotten, when the span's window reaches an end of the curve. Inlined, as RefillAll and
    /// DecodeAll are, so that after a jump the four lanes' searches and the decoding, and one four and the next,
    /// overlap rather than wait for each other in calls.
    [[gnu::always_inline]] bool FindSpan(int lane, int32_t units, int32_t& next, bool& onwards) {
        const int32_t count = knotCount[lane];
        const Stored* stored = knotsControls[lane];
        const auto t = static_cast<Stored>(units);
        const int32_t last = index[lane];
        // A padded window holds other controls than its neighbour's, so it is not moved on from.
        onwards = last >= 0 && !(padded >> lane & 1) && FollowsOn(last, count, stored, t);
        if (onwards) {
            next = last + 1;
        } else if (starts[lane]) {
            // As FindKnotIn, which gives no earlier knot for a later time, from where it starts the time's run; counted
            // in a local, which the compiler keeps in a register, where through `next` it stored every step.
            int32_t knot = starts[lane][t >> startShift[lane]];
            while (knot < count - 1 && stored[knot] <= t) ++knot;
            next = knot;
        } else {
            next = FindKnotIn(count, stored, t);
        }
        // The last knot counts as an end as well, because looping replaces it.
        const int32_t first = next - Degree;
        if (first < 0 || first + kKnots >= count) {
            Forget(lane);
            return false;
        }
        reinterpret_cast<int32_t*>(&low)[lane] = stored[next - 1];
        reinterpret_cast<int32_t*>(&high)[lane] = stored[next];
        index[lane] = next;
        padded &= ~(1u << lane);
        return true;
    }

    /// The window of the span at knot `next`, which reaches an end of the curve, padded as EvaluateCurveAtKnotIndex
    /// pads it for the context's way of looping.
    void FillPadded(int lane, int32_t next, const TrackSampleContext& context) {
        const sinew_curve2& own = *curve[lane];
        const int32_t count = knotCount[lane];
        float knotBuffer[kKnots] = {}, controlBuffer[4 * kKnots];
        const float *windowKnots, *windowControls;
        const bool wasPadded = ConstructBSplineBuffers(
            4, context.WrapBefore ? &own : nullptr, own, context.WrapAfter ? &own : nullptr, context.LoopLength,
            context.LoopLength, context.LoopLength, std::min(next, count - 1), knotBuffer, controlBuffer, windowKnots,
            windowControls, kIdentityQuaternion);
        // A rotation that has gone once round starts its next cycle on the other hemisphere.
        if (wasPadded) EnsureQuaternionContinuity(Degree + 1, controlBuffer);
        for (int k = 0; k < kKnots; ++k) knots[k].v[lane] = windowKnots[k - Degree];
        for (int k = 0; k <= Degree; ++k) {
            for (int c = 0; c < 4; ++c) controls[k][c][lane] = windowControls[4 * (k - Degree) + c];
        }

        // It holds while the search gives the same knot, which at either end takes in all the times beyond.
        const Stored* stored = knotsControls[lane];
        reinterpret_cast<int32_t*>(&low)[lane] = next == 0 ? INT32_MIN : stored[next - 1];
        reinterpret_cast<int32_t*>(&high)[lane] = next >= count - 1 ? INT32_MAX : stored[next];
        index[lane] = next;
        if (!padded) {
            paddedBefore = context.WrapBefore;
            paddedAfter = context.WrapAfter;
            paddedLoop = context.LoopLength;
        }
        padded |= 1u << lane;
    }

    /// Every lane's span found afresh and decoded, the four together, as after a jump of the clock; or, where all
    /// four have moved on by one span, as curves whose knots fall together do, only the knot and control that come in.
    /// A lane at an end is padded once the others are decoded.
    [[gnu::always_inline]] void RefillAll(const int32_t* units, unsigned& alone, const TrackSampleContext& context) {
        int32_t first[4], next[4];
        int lender = -1;
        bool allOnwards = true;
        unsigned atEnds = 0;
        for (int lane = 0; lane < 4; ++lane) {
            bool onwards = false;
            if (curve[lane] && FindSpan(lane, units[lane], next[lane], onwards)) {
                first[lane] = next[lane] - Degree;
                lender = lane;
                allOnwards &= onwards;
            } else {
                first[lane] = -1;
                allOnwards = false;
                (curve[lane] ? atEnds : alone) |= 1u << lane;
            }
        }
        if (allOnwards) return MoveOn(first);
        if (lender >= 0) DecodeAll(first, lender);
        for (; atEnds; atEnds &= atEnds - 1) {
            const int lane = std::countr_zero(atEnds);
            FillPadded(lane, next[lane], context);
        }
    }

    /// Decodes the windows that start at `first`, where a lane with none borrows the lender's numbers and decodes
    /// them by its own scale and ranges, which keeps them finite; what it gets is replaced or not used.
    [[gnu::always_inline]] void DecodeAll(const int32_t* first, int lender) {
        using Interior = SSEQuaternionInterior<Stored>;
        const Stored *windowKnots[4], *windowControls[4];
        for (int lane = 0; lane < 4; ++lane) {
            const int from = first[lane] >= 0 ? lane : lender;
            windowKnots[lane] = KnotAt(from, first[from]);
            windowControls[lane] = ControlAt(from, first[from]);
        }
        // The knots in seconds, as DecodeKnots gives them: units times the reciprocal of the scale.
        const typename Interior::template Columns<kKnots> knotUnits([&](int lane) { return windowKnots[lane]; });
#pragma GCC unroll 6
        for (int k = 0; k < kKnots; ++k) knots[k] = Lanes(_mm_mul_ps(_mm_cvtepi32_ps(knotUnits[k]), secondsPerUnit));
        const typename Interior::template Columns<3 * (Degree + 1)> stored(
            [&](int lane) { return windowControls[lane]; });
#pragma GCC unroll 4
        for (int k = 0; k <= Degree; ++k)
            Interior::DecodeFour(ranges, stored[3 * k], stored[3 * k + 1], stored[3 * k + 2], controls[k]);
    }

    /// Moves every lane's window on by one knot and one control, whose spans now start at `first`.
    void MoveOn(const int32_t* first) {
        using Interior = SSEQuaternionInterior<Stored>;
        for (int k = 0; k + 1 < kKnots; ++k) knots[k] = knots[k + 1];
        // The knot in seconds, as DecodeKnots gives it: units times the reciprocal of the scale.
        const auto knotAt = [&](int lane) { return static_cast<int>(*KnotAt(lane, first[lane] + kKnots - 1)); };
        knots[kKnots - 1] = Lanes(
            _mm_mul_ps(_mm_cvtepi32_ps(_mm_setr_epi32(knotAt(0), knotAt(1), knotAt(2), knotAt(3))), secondsPerUnit));

        for (int k = 0; k < Degree; ++k) {
            for (int c = 0; c < 4; ++c) controls[k][c] = controls[k + 1][c];
        }
        __m128i stored[3];
        for (int j = 0; j < 3; ++j) {
            const auto valueAt = [&](int lane) { return static_cast<int>(ControlAt(lane, first[lane] + Degree)[j]); };
            stored[j] = _mm_setr_epi32(valueAt(0), valueAt(1), valueAt(2), valueAt(3));
        }
        Interior::DecodeFour(ranges, stored[0], stored[1], stored[2], controls[Degree]);
    }

    /// Finds the lane's span at `units` and decodes what of its window is new.
    void Refill(int lane, int32_t units, const TrackSampleContext& context) {
        int32_t next;
        bool onwards;
        if (!FindSpan(lane, units, next, onwards)) return FillPadded(lane, next, context);
        const Record& data = Data(lane);
        const int32_t first = next - Degree;
        if (onwards) {
            // The window moves on by one knot and one control.
            for (int k = 0; k + 1 < kKnots; ++k) knots[k].v[lane] = knots[k + 1].v[lane];
            float knot, control[4];
            Codec::DecodeKnots(data, first + kKnots - 1, 1, &knot);
            knots[kKnots - 1].v[lane] = knot;
            for (int k = 0; k < Degree; ++k) {
                for (int c = 0; c < 4; ++c) controls[k][c][lane] = controls[k + 1][c][lane];
            }
            Codec::DecodeControls(data, first + Degree, 1, control, nullptr);
            for (int c = 0; c < 4; ++c) controls[Degree][c][lane] = control[c];
        } else {
            float window[kKnots], control[4 * (Degree + 1)];
            Codec::DecodeKnots(data, first, kKnots, window);
            Codec::DecodeControls(data, first, Degree + 1, control, nullptr);
            for (int k = 0; k < kKnots; ++k) knots[k].v[lane] = window[k];
            for (int k = 0; k <= Degree; ++k) {
                for (int c = 0; c < 4; ++c) controls[k][c][lane] = control[4 * k + c];
            }
        }
    }

    /// Brings every lane's window to the span that holds the time, and notes the lanes that are to be sampled alone.
    void Follow(const TrackSampleContext& context) {
        // A padded window is that of one way of looping.
        if (padded && (paddedBefore != context.WrapBefore || paddedAfter != context.WrapAfter ||
                       paddedLoop != context.LoopLength)) {
            for (unsigned lanes = padded; lanes; lanes &= lanes - 1) Forget(std::countr_zero(lanes));
        }
        const float time = context.Time;
        // The time in each curve's stored units, as the knot search takes it: clamped, a NaN to 0, then truncated.
        const __m128 scaled = _mm_mul_ps(_mm_set1_ps(time), unitsPerSecond);
        const __m128 clamped =
            _mm_and_ps(_mm_cmpgt_ps(scaled, _mm_setzero_ps()), _mm_min_ps(scaled, _mm_set1_ps(kLargestStored<Stored>)));
        const __m128i unitsNow = _mm_cvttps_epi32(clamped);
        const __m128i holds = _mm_andnot_si128(_mm_cmplt_epi32(unitsNow, low), _mm_cmplt_epi32(unitsNow, high));
        alone = 0;
        unsigned missed = ~_mm_movemask_ps(_mm_castsi128_ps(holds)) & 15u;
        if (!missed) return;

        alignas(16) int32_t units[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(units), unitsNow);
        // When all four have left their spans, as after a seek, they are decoded together.
        if (missed == 15) return RefillAll(units, alone, context);
        for (; missed; missed &= missed - 1) {
            const int lane = std::countr_zero(missed);
            if (curve[lane]) {
                Refill(lane, units[lane], context);
            } else {
                alone |= 1u << lane;
            }
        }
    }

    /// The spline of every lane at the time, normalised, into its result.
    void Blend(float time) const {
        Lanes weights[Degree + 1];
        ComputeBasisWeights<Degree>(knots + Degree, Lanes(time), weights + Degree);
        // ((w0 c0 + w1 c1) + w2 c2) ..., component by component, as BlendControls adds them.
        __m128 sum[4];
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c) {
            sum[c] = _mm_mul_ps(weights[0].v, controls[0][c]);
#pragma GCC unroll 3
            for (int k = 1; k <= Degree; ++k) sum[c] = _mm_add_ps(sum[c], _mm_mul_ps(weights[k].v, controls[k][c]));
        }
        SSEQuaternionInterior<Stored>::NormalizeFour(sum);
#pragma GCC unroll 4
        for (int lane = 0; lane < 4; ++lane) _mm_storeu_ps(result[lane], sum[lane]);
    }

    void SampleAlone(const TrackSampleContext& context) const {
        for (unsigned lanes = alone; lanes; lanes &= lanes - 1) {
            const int lane = std::countr_zero(lanes);
            if (const sinew_curve2* own = Current(lane))
                EvaluateCurveAtContext(4, result[lane], kIdentityQuaternion, true, context, *own);
        }
    }

    unsigned alone = 0;  // The lanes that the last Follow left to SampleAlone.
};

template <class Stored, int Degree>
struct FourList {
    using Four = SpanFour<Stored, Degree>;
    Four* fours = nullptr;
    int32_t count = 0;   // Fours.
    int32_t curves = 0;  // Lanes in use.
};

using FourLists = std::tuple<FourList<uint16_t, 1>, FourList<uint16_t, 2>, FourList<uint16_t, 3>, FourList<uint8_t, 1>,
                             FourList<uint8_t, 2>, FourList<uint8_t, 3>>;

template <class Visit>
void ForEachList(FourLists& lists, Visit visit) {
    std::apply([&](auto&... list) { (visit(list), ...); }, lists);
}

/// The orientation curve of a track whose sampler takes one sampled beforehand, or null.
const sinew_curve2* KeptCurve(const TrackBinding& track) {
    return track.Track && TrackSamplerTakesOrientation(track) ? &track.Track->OrientationCurve : nullptr;
}

template <class List>
bool Fits(const List&, const sinew_curve2* curve) {
    return List::Four::Fits(curve);
}

constexpr size_t RoundUp16(size_t size) {
    return (size + 15) & ~size_t{15};
}

}  // namespace

struct SpanCache {
    FourLists lists;
    uint32_t trackGeneration;  // The binding's, when the lanes last took their tracks' curves.
    int32_t boneCount;
    float (*orientations)[4];  // One for each bone, and one more for the lanes that only fill a four.
    const float** kept;        // Each bone's orientation among them, or null.
};

SpanCache* NewSpanCache(const AnimationBinding& binding) {
    const int32_t boneCount = binding.TrackBindings.Count;
    FourLists lists;
    int32_t curveCount = 0;
    for (const TrackBinding& track : binding.TrackBindings) {
        const sinew_curve2* curve = KeptCurve(track);
        if (!curve) continue;
        ForEachList(lists, [&](auto& list) {
            if (Fits(list, curve)) ++list.curves, ++curveCount;
        });
    }
    if (curveCount == 0) return nullptr;

    size_t size = RoundUp16(sizeof(SpanCache));
    ForEachList(lists, [&](auto& list) {
        list.count = (list.curves + 3) / 4;
        size += sizeof(*list.fours) * list.count;
    });
    const size_t orientationsAt = size;
    size += RoundUp16(16 * (size_t{1} + boneCount));
    const size_t keptAt = size;
    size += RoundUp16(sizeof(float*) * boneCount);
    const size_t startsAt = size;
    for (const TrackBinding& track : binding.TrackBindings) {
        const sinew_curve2* curve = KeptCurve(track);
        ForEachList(lists, [&](auto& list) {
            using Four = typename std::remove_reference_t<decltype(list)>::Four;
            if (Fits(list, curve)) size += sizeof(uint16_t) * Four::StartCount(curve);
        });
    }

    auto* memory = static_cast<uint8_t*>(Allocate(size, 16));
    if (!memory) return nullptr;
    auto* cache = new (memory)
        SpanCache{lists, binding.TrackGeneration, boneCount, reinterpret_cast<float(*)[4]>(memory + orientationsAt),
                  reinterpret_cast<const float**>(memory + keptAt)};
    std::fill_n(cache->kept, boneCount, nullptr);

    size_t at = RoundUp16(sizeof(SpanCache));
    auto* starts = reinterpret_cast<uint16_t*>(memory + startsAt);
    ForEachList(cache->lists, [&](auto& list) {
        using Four = typename std::remove_reference_t<decltype(list)>::Four;
        list.fours = reinterpret_cast<Four*>(memory + at);
        for (int32_t i = 0; i < list.count; ++i) new (&list.fours[i]) Four();
        at += sizeof(Four) * list.count;
        // Lanes beyond the last curve repeat it, and write to the spare orientation.
        int32_t lane = 0;
        for (int32_t bone = 0; bone < boneCount; ++bone) {
            const sinew_curve2* curve = KeptCurve(binding.TrackBindings[bone]);
            if (!Fits(list, curve)) continue;
            const int32_t startCount = Four::StartCount(curve);
            if (startCount > 0) Four::MakeStarts(curve, starts);
            for (int32_t copy = lane; copy < (lane % 4 == 0 ? lane + 4 : lane + 1); ++copy) {
                if (copy >= 4 * list.count) break;
                Four& four = list.fours[copy / 4];
                four.bone[copy % 4] = bone;
                four.result[copy % 4] = copy == lane ? cache->orientations[bone] : cache->orientations[boneCount];
                four.Adopt(copy % 4, curve, startCount > 0 ? starts : nullptr);
            }
            starts += startCount;
            cache->kept[bone] = cache->orientations[bone];
            ++lane;
        }
    });
    return cache;
}

void FreeSpanCache(SpanCache* cache) {
    FreeMemoryBlock(cache);
}

void SampleSpanCache(SpanCache& cache, const AnimationBinding& binding, const TrackSampleContext& context) {
    // A track that has been bound to another curve since is taken up again, or sampled alone.
    if (cache.trackGeneration != binding.TrackGeneration) {
        cache.trackGeneration = binding.TrackGeneration;
        ForEachList(cache.lists, [&](auto& list) {
            for (int32_t i = 0; i < list.count; ++i) {
                for (int lane = 0; lane < 4; ++lane) {
                    auto& four = list.fours[i];
                    const TrackBinding& track = binding.TrackBindings[four.bone[lane]];
                    const sinew_curve2* now = track.Track ? &track.Track->OrientationCurve : nullptr;
                    if (now != four.Current(lane)) four.Adopt(lane, now);
                }
            }
        });
    }
    ForEachList(cache.lists, [&](auto& list) {
        for (int32_t i = 0; i < list.count; ++i) list.fours[i].Follow(context);
    });
    // Apart from the following, which branches as the curves go, so that the arithmetic of one four overlaps the next.
    ForEachList(cache.lists, [&](auto& list) {
        for (int32_t i = 0; i < list.count; ++i) list.fours[i].Blend(context.Time);
    });
    ForEachList(cache.lists, [&](auto& list) {
        for (int32_t i = 0; i < list.count; ++i) list.fours[i].SampleAlone(context);
    });
}

const float* const* GetCachedOrientations(const SpanCache& cache) {
    return cache.kept;
}

#else

SpanCache* NewSpanCache(const AnimationBinding&) {
    return nullptr;
}

void FreeSpanCache(SpanCache*) {}

void SampleSpanCache(SpanCache&, const AnimationBinding&, const TrackSampleContext&) {}

const float* const* GetCachedOrientations(const SpanCache&) {
    return nullptr;
}

#endif

}  // namespace sinew
