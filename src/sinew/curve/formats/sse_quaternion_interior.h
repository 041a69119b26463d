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

    /// Four quaternions held a register to a component, a lane to each, normalised and turned into one register each:
    /// ((x x + y y) + z z) + w w, then a square root and a division, as in the plain.
    [[gnu::always_inline]] static void NormalizeFour(__m128 (&components)[4]) {
        const __m128 dot = _mm_add_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(components[0], components[0]), _mm_mul_ps(components[1], components[1])),
                       _mm_mul_ps(components[2], components[2])),
            _mm_mul_ps(components[3], components[3]));
        const __m128 length = _mm_sqrt_ps(dot);
#pragma GCC unroll 4
        for (__m128& component : components) component = _mm_div_ps(component, length);
        _MM_TRANSPOSE4_PS(components[0], components[1], components[2], components[3]);
    }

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

    /// Every component's step and start for four curves, a register to a component, a lane to a curve.
    struct FourRanges {
        __m128 step[4], offset[4];

        [[gnu::always_inline]] static FourRanges Of(const Record* const* data) {
            FourRanges four;
            constexpr float kStep = 1.0f / kValueMask;
#pragma GCC unroll 4
            for (uint32_t c = 0; c < 4; ++c) {
                const auto range = [&](int lane) { return kQuaternionRanges[Codec::Selector(*data[lane], c)]; };
                const QuaternionRange a = range(0), b = range(1), e = range(2), d = range(3);
                four.step[c] = _mm_mul_ps(_mm_setr_ps(a.scale, b.scale, e.scale, d.scale), _mm_set1_ps(kStep));
                four.offset[c] = _mm_setr_ps(a.offset, b.offset, e.offset, d.offset);
            }
            return four;
        }
    };

    /// Eight stored values as eight 16-bit integers.
    [[gnu::always_inline]] static __m128i LoadEight(const Stored* values) {
        if constexpr (sizeof(Stored) == 2) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(values));
        } else {
            static_assert(sizeof(Stored) == 1);
            return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(values)), _mm_setzero_si128());
        }
    }

    /// A run of `Count` stored values from each of four curves, turned so that value j of all four is one register of
    /// 32-bit integers. Eight values are read from the start of each run, and the last eight too when there are more.
    /// A run of fewer than eight is a window of knots, which the controls follow in the same array, or of the controls
    /// of a degree-1 window, which never holds the last control: either way the eight are the curve's own.
    template <int Count>
    class Columns {
    public:
        template <class At>
        [[gnu::always_inline]] explicit Columns(At at) {
#pragma GCC unroll 2
            for (int row = 0; row < kRows; ++row) {
                const int offset = row == 0 ? 0 : Count - 8;
                // Pairs of 16-bit values, then pairs of those: pairs[row][j / 2] holds value j of every lane, j even
                // in the lower half.
                const __m128i a = LoadEight(at(0) + offset), b = LoadEight(at(1) + offset),
                              c = LoadEight(at(2) + offset), d = LoadEight(at(3) + offset);
                const __m128i abLow = _mm_unpacklo_epi16(a, b), abHigh = _mm_unpackhi_epi16(a, b);
                const __m128i cdLow = _mm_unpacklo_epi16(c, d), cdHigh = _mm_unpackhi_epi16(c, d);
                pairs[row][0] = _mm_unpacklo_epi32(abLow, cdLow);
                pairs[row][1] = _mm_unpackhi_epi32(abLow, cdLow);
                pairs[row][2] = _mm_unpacklo_epi32(abHigh, cdHigh);
                pairs[row][3] = _mm_unpackhi_epi32(abHigh, cdHigh);
            }
        }

        [[gnu::always_inline]] __m128i operator[](int j) const {
            const int row = j < 8 ? 0 : 1;
            const int index = row == 0 ? j : j - (Count - 8);
            const __m128i pair = pairs[row][index / 2];
            return index % 2 ? _mm_unpackhi_epi16(pair, _mm_setzero_si128())
                             : _mm_unpacklo_epi16(pair, _mm_setzero_si128());
        }

    private:
        static constexpr int kRows = Count > 8 ? 2 : 1;
        static_assert(Count <= 16);
        __m128i pairs[kRows][4];
    };

    /// Decodes one control of each of four curves from its three stored values, into a register for each component.
    /// The stored values go to their components first, so that each is scaled by its own component's range; their
    /// squares are then summed in the order in which they were stored, as DecodeControls sums them.
    [[gnu::always_inline]] static void DecodeFour(const FourRanges& ranges, __m128i s0, __m128i s1, __m128i s2,
                                                  __m128* components) {
        const __m128i valueMask = _mm_set1_epi32(static_cast<int>(kValueMask));
        const __m128i tag1 = _mm_cmpgt_epi32(s1, valueMask), tag2 = _mm_cmpgt_epi32(s2, valueMask);
        const __m128 raw[3] = {_mm_cvtepi32_ps(_mm_and_si128(s0, valueMask)),
                               _mm_cvtepi32_ps(_mm_and_si128(s1, valueMask)),
                               _mm_cvtepi32_ps(_mm_and_si128(s2, valueMask))};
        const __m128 negative = _mm_castsi128_ps(_mm_cmpgt_epi32(s0, valueMask));

        // Most bones turn less than a right angle from their parents, so that w is the largest component, and the one
        // omitted, of nearly every control of every curve. Where the four lanes omit the same one, stored value k goes
        // to component (omitted + 1 + k) mod 4 in every lane, and the ranges and results are taken by index instead of
        // sorted by masks: the same operations on the same numbers, in a quarter of the instructions.
        const int tags1 = _mm_movemask_ps(_mm_castsi128_ps(tag1)), tags2 = _mm_movemask_ps(_mm_castsi128_ps(tag2));
        if ((tags1 == 0 || tags1 == 15) && (tags2 == 0 || tags2 == 15)) {
            const int omittedByAll = (tags1 & 1) * 2 + (tags2 & 1);
            __m128 values[3];
#pragma GCC unroll 3
            for (int k = 0; k < 3; ++k) {
                const int c = (omittedByAll + 1 + k) & 3;
                values[k] = _mm_add_ps(_mm_mul_ps(raw[k], ranges.step[c]), ranges.offset[c]);
            }
            const __m128 sumOfSquares =
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(values[0], values[0]), _mm_mul_ps(values[1], values[1])),
                           _mm_mul_ps(values[2], values[2]));
            const __m128 remainder = _mm_sub_ps(_mm_set1_ps(1), sumOfSquares);
            const __m128 magnitude = _mm_sqrt_ps(_mm_max_ps(_mm_setzero_ps(), remainder));
            components[omittedByAll] = _mm_xor_ps(magnitude, _mm_and_ps(negative, _mm_set1_ps(-0.0f)));
#pragma GCC unroll 3
            for (int k = 0; k < 3; ++k) components[(omittedByAll + 1 + k) & 3] = values[k];
            return;
        }

        // omitted[o] is set in the lanes whose omitted component is o, which the tags give as 2 tag1 + tag2.
        const __m128 omitted[4] = {
            _mm_castsi128_ps(_mm_andnot_si128(_mm_or_si128(tag1, tag2), _mm_set1_epi32(-1))),
            _mm_castsi128_ps(_mm_andnot_si128(tag1, tag2)),
            _mm_castsi128_ps(_mm_andnot_si128(tag2, tag1)),
            _mm_castsi128_ps(_mm_and_si128(tag1, tag2)),
        };

        // Component c holds stored value (c - o - 1) mod 4 where o is omitted; the omitted one gets its range's start
        // for now, and its square is left out below.
        __m128 squares[4];
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c) {
            __m128 units = _mm_setzero_ps();
#pragma GCC unroll 4
            for (int o = 0; o < 4; ++o) {
                const int k = (c - o + 3) & 3;
                if (k < 3) units = _mm_or_ps(units, _mm_and_ps(omitted[o], raw[k]));
            }
            components[c] = _mm_add_ps(_mm_mul_ps(units, ranges.step[c]), ranges.offset[c]);
            squares[c] = _mm_mul_ps(components[c], components[c]);
        }
        __m128 sumOfSquares = _mm_setzero_ps();
#pragma GCC unroll 4
        for (int o = 0; o < 4; ++o) {
            const __m128 inOrder =
                _mm_add_ps(_mm_add_ps(squares[(o + 1) & 3], squares[(o + 2) & 3]), squares[(o + 3) & 3]);
            sumOfSquares = _mm_or_ps(sumOfSquares, _mm_and_ps(omitted[o], inOrder));
        }

        // The root of the remainder, never below 0 (as std::max keeps the remainder unless it is less), with the sign
        // that the first stored value's tag gives.
        const __m128 remainder = _mm_sub_ps(_mm_set1_ps(1), sumOfSquares);
        __m128 magnitude = _mm_sqrt_ps(_mm_max_ps(_mm_setzero_ps(), remainder));
        magnitude = _mm_xor_ps(magnitude, _mm_and_ps(negative, _mm_set1_ps(-0.0f)));
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c)
            components[c] = _mm_or_ps(_mm_andnot_ps(omitted[c], components[c]), _mm_and_ps(omitted[c], magnitude));
    }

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
