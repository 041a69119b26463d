#pragma once

#include <type_traits>

#include "sinew/curve/formats/quantize.h"
#include "sinew/curve/knot_hints.h"

namespace sinew {

/// The base of the codecs whose knots lead a KnotsControls array. The codec says how many values it stores for each
/// control, as `kStoredPerControl` or, where that varies, as `StoredPerControl(data)`.
template <class Codec, class Data, class Stored>
struct PackedKnots {
    using Record = Data;

    static int32_t Dimension(const Record&) { return Codec::kDimension; }
    static int32_t StoredPerControl(const Record&) { return Codec::kStoredPerControl; }

    static int32_t KnotCount(const Record& data) {
        return static_cast<int32_t>(static_cast<uint32_t>(data.KnotsControls.Count) /
                                    (Codec::StoredPerControl(data) + 1));
    }

    static Record Shape(int32_t knotCount, int32_t) {
        return {.KnotsControls = {knotCount * (Codec::kStoredPerControl + 1)}};
    }

    static Stored* StoredControl(const Record& data, int32_t index) {
        return data.KnotsControls.data() + KnotCount(data) + index * Codec::StoredPerControl(data);
    }

    /// Stored units per second.
    static float KnotScale(const Record& data) {
        if constexpr (std::is_floating_point_v<Stored>) {
            return 1;
        } else if constexpr (requires { data.OneOverKnotScale; }) {
            return data.OneOverKnotScale;
        } else {
            return ExpandKnotScale(data.OneOverKnotScaleTrunc);
        }
    }

    /// The time in stored units: the search turns the time into units rather than the knots into seconds.
    static Stored StoredTime(const Record& data, float t) {
        if constexpr (!std::is_floating_point_v<Stored>) t = ClampStored(t * KnotScale(data), kLargestStored<Stored>);
        return static_cast<Stored>(t);
    }

    static int32_t FindKnot(const Record& data, float t) {
        return FindKnotIn(KnotCount(data), data.KnotsControls.data(), StoredTime(data, t));
    }

    /// The same answer, found from where this thread last looked in this curve.
    [[gnu::always_inline]] static int32_t FindKnotFromHint(const Record& data, float t) {
        return KnotHints::Find(&data, KnotCount(data), data.KnotsControls.data(), StoredTime(data, t));
    }

    static void DecodeKnots(const Record& data, int32_t first, int32_t count, float* knots) {
        const float secondsPerUnit = 1 / KnotScale(data);
        for (int32_t i = 0; i < count; ++i)
            knots[i] = static_cast<float>(data.KnotsControls[first + i]) * secondsPerUnit;
    }

    static void StoreKnots(Record& data, int32_t count, const float* knots) {
        if constexpr (std::is_floating_point_v<Stored>) {
            std::copy_n(knots, count, data.KnotsControls.data());
        } else {
            if constexpr (requires { data.OneOverKnotScale; }) {
                data.OneOverKnotScale = ChooseKnotScale<Stored>(count, knots);
            } else {
                data.OneOverKnotScaleTrunc = TruncateKnotScale(ChooseKnotScale<Stored>(count, knots));
            }
            for (int32_t i = 0; i < count; ++i) data.KnotsControls[i] = Quantize<Stored>(knots[i] * KnotScale(data));
        }
    }
};

}  // namespace sinew
