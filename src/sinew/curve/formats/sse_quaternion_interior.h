#pragma once

/// The interior of a D4n curve sampled four components at a time. Every lane does the operations of the plain routine
/// in the same order (the build never fuses a multiply and an add), so the two agree to the bit; the plain routine
/// stays beside this one, and a test compares them.

#ifdef __SSE2__

#include <emmintrin.h>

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

private:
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

    static __m128 Decode(const Ranges& ranges, const Stored* stored) {
        const uint32_t omitted = Codec::OmittedComponent(stored);
        const __m128i raw =
            _mm_set_epi32(0, static_cast<int>(stored[2] & kValueMask), static_cast<int>(stored[1] & kValueMask),
                          static_cast<int>(stored[0] & kValueMask));
        const __m128 values =
            _mm_add_ps(_mm_mul_ps(ToComponentOrder(_mm_cvtepi32_ps(raw), omitted), ranges.step), ranges.offset);

        // The stored three, squared and added in the order in which they are stored.
        const __m128 squares = ToStoredOrder(_mm_mul_ps(values, values), omitted);
        __m128 sumOfSquares = _mm_add_ss(squares, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(1, 1, 1, 1)));
        sumOfSquares = _mm_add_ss(sumOfSquares, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(2, 2, 2, 2)));
        const __m128 rest = _mm_sub_ss(_mm_set_ss(1), sumOfSquares);
        const float remainder = _mm_cvtss_f32(rest);
        float magnitude = _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(remainder < 0 ? 0.0f : remainder)));
        if (stored[0] > kValueMask) magnitude = -magnitude;

        alignas(16) static constexpr uint32_t kLane[4][4] = {
            {~0u, 0, 0, 0}, {0, ~0u, 0, 0}, {0, 0, ~0u, 0}, {0, 0, 0, ~0u}};
        const __m128 lane = _mm_load_ps(reinterpret_cast<const float*>(kLane[omitted]));
        return _mm_or_ps(_mm_andnot_ps(lane, values), _mm_and_ps(lane, _mm_set1_ps(magnitude)));
    }
};

}  // namespace sinew

#endif
