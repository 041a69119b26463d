#pragma once

/// The interior of a D4n curve sampled four components at a time. Every lane does the operations of the plain routine
/// in the same order (the build never fuses a multiply and an add), so the two agree to the bit; the plain routine
/// stays beside this one, and a test compares them.

#ifdef __SSE2__

#include <emmintrin.h>
#include <xmmintrin.h>

#include "sinew/curve/bspline.h"
#include "sinew/curve/formats/quaternion_codec.h"

namespace sinew {

template <class Stored>
class SSEQuaternionInterior {
public:
    using Codec = QuaternionCodec<Stored>;
    using Record = typename Codec::Record;

    template <int Degree>
    static bool Sample(const Record& data, float t, bool normalize, float* result) {
        const int32_t first = Codec::FindKnotFromHint(data, t) - Degree;
        if (first < 0 || first + 2 * Degree >= Codec::KnotCount(data)) return false;

        float knots[2 * Degree], weights[Degree + 1];
        Codec::DecodeKnots(data, first, 2 * Degree, knots);
        ComputeBasisWeights<Degree>(knots + Degree, t, weights + Degree);

        const Ranges ranges = RangesOf(data);
        const Stored* stored = Codec::StoredControl(data, first);
        __m128 sum = _mm_mul_ps(_mm_set1_ps(weights[0]), Decode(ranges, stored));
        for (int k = 1; k <= Degree; ++k)
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(weights[k]), Decode(ranges, stored + 3 * k)));

        if (normalize) {
            // ((x x + y y) + z z) + w w, as the plain dot product adds them.
            const __m128 squares = _mm_mul_ps(sum, sum);
            __m128 length = _mm_add_ss(squares, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(1, 1, 1, 1)));
            length = _mm_add_ss(length, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(2, 2, 2, 2)));
            length = _mm_add_ss(length, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(3, 3, 3, 3)));
            length = _mm_sqrt_ss(length);
            sum = _mm_div_ps(sum, _mm_shuffle_ps(length, length, 0));
        }
        _mm_storeu_ps(result, sum);
        return true;
    }

    /// Four curves of this format and degree at one time, normalised, one curve to a lane, so that four chains of
    /// dependent steps run side by side. A curve whose window touches an end is left to the caller, with `sampled`
    /// false and its result untouched; at least one must be sampled for any lane to be.
    template <int Degree>
    static void SampleFour(const Record* const* curves, float t, float* const* results, bool* sampled) {
        int32_t first[4];
        int32_t anySampled = -1;
        for (int lane = 0; lane < 4; ++lane) {
            first[lane] = Codec::FindKnotFromHint(*curves[lane], t) - Degree;
            sampled[lane] = first[lane] >= 0 && first[lane] + 2 * Degree < Codec::KnotCount(*curves[lane]);
            if (sampled[lane]) anySampled = lane;
        }
        if (anySampled < 0) return;

        // A lane at an end borrows a sampled one's window, so that its arithmetic stays that of real numbers.
        const Record* data[4];
        for (int lane = 0; lane < 4; ++lane) {
            data[lane] = curves[sampled[lane] ? lane : anySampled];
            if (!sampled[lane]) first[lane] = first[anySampled];
        }

        // The knots in seconds, as DecodeKnots gives them, with the four lanes' divisions taken together.
        alignas(16) int32_t knots[2 * Degree][4];
        alignas(16) float scales[4];
        for (int lane = 0; lane < 4; ++lane) {
            scales[lane] = Codec::KnotScale(*data[lane]);
            for (int k = 0; k < 2 * Degree; ++k) knots[k][lane] = data[lane]->KnotsControls[first[lane] + k];
        }
        const __m128 secondsPerUnit = _mm_div_ps(_mm_set1_ps(1), _mm_load_ps(scales));
        Lanes knotLanes[2 * Degree], weightLanes[Degree + 1];
        for (int k = 0; k < 2 * Degree; ++k) {
            const __m128i units = _mm_load_si128(reinterpret_cast<const __m128i*>(knots[k]));
            knotLanes[k] = Lanes(_mm_mul_ps(_mm_cvtepi32_ps(units), secondsPerUnit));
        }
        ComputeBasisWeights<Degree>(knotLanes + Degree, Lanes(t), weightLanes + Degree);
        alignas(16) float weights[Degree + 1][4];
        for (int k = 0; k <= Degree; ++k) _mm_store_ps(weights[k], weightLanes[k].v);

        // The controls are decoded in two halves, so that the four lanes' square roots are taken together.
        __m128 values[4][Degree + 1];
        alignas(16) float roots[Degree + 1][4];
        const Stored* stored[4];
        for (int lane = 0; lane < 4; ++lane) {
            const Ranges ranges = RangesOf(*data[lane]);
            stored[lane] = Codec::StoredControl(*data[lane], first[lane]);
            for (int k = 0; k <= Degree; ++k)
                values[lane][k] = DecodeStored(ranges, stored[lane] + 3 * k, roots[k][lane]);
        }
        for (auto& root : roots) _mm_store_ps(root, _mm_sqrt_ps(_mm_max_ps(_mm_load_ps(root), _mm_setzero_ps())));

        __m128 sums[4];
        for (int lane = 0; lane < 4; ++lane) {
            const auto control = [&](int k) {
                return WithOmitted(values[lane][k], stored[lane] + 3 * k, roots[k][lane]);
            };
            __m128 sum = _mm_mul_ps(_mm_set1_ps(weights[0][lane]), control(0));
            for (int k = 1; k <= Degree; ++k)
                sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(weights[k][lane]), control(k)));
            sums[lane] = sum;
        }

        // Normalised across the lanes: ((x x + y y) + z z) + w w, then a square root and a division, as in the plain.
        _MM_TRANSPOSE4_PS(sums[0], sums[1], sums[2], sums[3]);
        const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(sums[0], sums[0]), _mm_mul_ps(sums[1], sums[1])),
                                                 _mm_mul_ps(sums[2], sums[2])),
                                      _mm_mul_ps(sums[3], sums[3]));
        const __m128 length = _mm_sqrt_ps(dot);
        for (__m128& component : sums) component = _mm_div_ps(component, length);
        _MM_TRANSPOSE4_PS(sums[0], sums[1], sums[2], sums[3]);
        for (int lane = 0; lane < 4; ++lane) {
            if (sampled[lane]) _mm_storeu_ps(results[lane], sums[lane]);
        }
    }

private:
    /// Four floats that the basis weights are worked out on together, each operation that of the scalar routine.
    struct Lanes {
        __m128 v;

        Lanes() = default;
        explicit Lanes(__m128 lanes) : v(lanes) {}
        Lanes(float value) : v(_mm_set1_ps(value)) {}  // NOLINT: constants mix with lanes as they do with floats.

        friend Lanes operator+(Lanes a, Lanes b) { return Lanes(_mm_add_ps(a.v, b.v)); }
        friend Lanes operator-(Lanes a, Lanes b) { return Lanes(_mm_sub_ps(a.v, b.v)); }
        friend Lanes operator*(Lanes a, Lanes b) { return Lanes(_mm_mul_ps(a.v, b.v)); }

        /// As the scalar SpanFraction, lane by lane: a span of no length is a step.
        friend Lanes SpanFraction(Lanes t, Lanes from, Lanes to) {
            const __m128 hasLength = _mm_cmpgt_ps(to.v, from.v);
            const __m128 fraction = _mm_div_ps(_mm_sub_ps(t.v, from.v), _mm_sub_ps(to.v, from.v));
            const __m128 step = _mm_andnot_ps(_mm_cmplt_ps(t.v, from.v), _mm_set1_ps(1));
            return Lanes(_mm_or_ps(_mm_and_ps(hasLength, fraction), _mm_andnot_ps(hasLength, step)));
        }
    };

    static constexpr uint32_t kValueMask = Codec::kValueMask;
    static constexpr uint32_t kTagShift = Codec::kTagShift;

    /// The step and the start of each component's interval, in component order.
    struct Ranges {
        __m128 step, offset;
    };

    static Ranges RangesOf(const Record& data) {
        // Built in registers: four scalar stores read back as one vector would stall the load.
        const auto range = [&](uint32_t j) { return kQuaternionRanges[Codec::Selector(data, j)]; };
        const QuaternionRange x = range(0), y = range(1), z = range(2), w = range(3);
        constexpr float kStep = 1.0f / kValueMask;
        return {_mm_setr_ps(x.scale * kStep, y.scale * kStep, z.scale * kStep, w.scale * kStep),
                _mm_setr_ps(x.offset, y.offset, z.offset, w.offset)};
    }

    /// Lane c takes stored value (c - omitted - 1) mod 4, the fourth being the zero that the omitted lane holds.
    static __m128 ToComponentOrder(__m128 v, uint32_t omitted) {
        switch (omitted) {
        case 0: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 1, 0, 3));
        case 1: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2));
        case 2: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 3, 2, 1));
        default: return v;
        }
    }
    static __m128 ToStoredOrder(__m128 v, uint32_t omitted) {
        switch (omitted) {
        case 0: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 3, 2, 1));
        case 1: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2));
        case 2: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 1, 0, 3));
        default: return v;
        }
    }

    /// The three stored components in their lanes, and what the omitted one's square must be: one less their squares,
    /// added in the order in which they are stored.
    static __m128 DecodeStored(const Ranges& ranges, const Stored* stored, float& remainder) {
        const uint32_t omitted = Codec::OmittedComponent(stored);
        const __m128i raw =
            _mm_set_epi32(0, static_cast<int>(stored[2] & kValueMask), static_cast<int>(stored[1] & kValueMask),
                          static_cast<int>(stored[0] & kValueMask));
        const __m128 values =
            _mm_add_ps(_mm_mul_ps(ToComponentOrder(_mm_cvtepi32_ps(raw), omitted), ranges.step), ranges.offset);

        const __m128 squares = ToStoredOrder(_mm_mul_ps(values, values), omitted);
        __m128 sumOfSquares = _mm_add_ss(squares, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(1, 1, 1, 1)));
        sumOfSquares = _mm_add_ss(sumOfSquares, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(2, 2, 2, 2)));
        remainder = _mm_cvtss_f32(_mm_sub_ss(_mm_set_ss(1), sumOfSquares));
        return values;
    }

    /// Puts the omitted component, the root of the remainder (never below 0) with its stored sign, in its lane.
    static __m128 WithOmitted(__m128 values, const Stored* stored, float magnitude) {
        if (stored[0] > kValueMask) magnitude = -magnitude;
        alignas(16) static constexpr uint32_t kLane[4][4] = {
            {~0u, 0, 0, 0}, {0, ~0u, 0, 0}, {0, 0, ~0u, 0}, {0, 0, 0, ~0u}};
        const __m128 lane = _mm_load_ps(reinterpret_cast<const float*>(kLane[Codec::OmittedComponent(stored)]));
        return _mm_or_ps(_mm_andnot_ps(lane, values), _mm_and_ps(lane, _mm_set1_ps(magnitude)));
    }

    static __m128 Decode(const Ranges& ranges, const Stored* stored) {
        float remainder;
        const __m128 values = DecodeStored(ranges, stored, remainder);
        return WithOmitted(values, stored, _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(remainder < 0 ? 0.0f : remainder))));
    }
};

}  // namespace sinew

#endif
