#pragma once

#include <array>

#include "sinew/curve/curve_data.h"
#include "sinew/curve/formats/packed_knots.h"
#include "sinew/curve/formats/swizzle.h"
#include "sinew/math/quaternion.h"

namespace sinew {

/// An interval that one component of a quaternion keeps to: from `offset` to `offset + scale`.
struct QuaternionRange {
    float scale;
    float offset;
};

/// The selector with this bit toggled names the same interval negated.
inline constexpr uint32_t kNegatedQuaternionRange = 8;

inline constexpr std::array<QuaternionRange, 16> kQuaternionRanges = [] {
    // No component but the largest can exceed the root of a half.
    constexpr float r = 0.707106769f;
    std::array<QuaternionRange, 16> ranges = {{
        {2 * r, -r},
        {r, -r / 2},
        {r / 2, -3 * r / 4},
        {r / 2, -r / 4},
        {r / 2, r / 4},
        {r / 4, -r / 4},
        {r / 4, -r / 8},
        {r / 4, 0},
    }};
    for (uint32_t i = 0; i < kNegatedQuaternionRange; ++i)
        ranges[i + kNegatedQuaternionRange] = {-ranges[i].scale, -ranges[i].offset};
    return ranges;
}();

/// D4n: a unit quaternion without its largest component, which the other three determine. They are stored in the order
/// in which they follow it, and their top bits hold its sign and then its index.
template <class Stored>
struct QuaternionCodec : PackedKnots<QuaternionCodec<Stored>, QuaternionCurveData<Stored>, Stored> {
    using Codec = QuaternionCodec;
    using Record = QuaternionCurveData<Stored>;
    static constexpr int32_t kDimension = 4;
    static constexpr int32_t kStoredPerControl = 3;
    static constexpr uint32_t kTagShift = 8 * sizeof(Stored) - 1;
    static constexpr uint32_t kValueMask = (1u << kTagShift) - 1;

    /// A control with its components in their own order; that of the omitted one means nothing.
    struct Unpacked {
        uint32_t values[4];
        uint32_t omitted;
        bool negative;
    };

    static uint32_t OmittedComponent(const Stored* stored) {
        return (stored[1] >> kTagShift) * 2u + (stored[2] >> kTagShift);
    }
    static uint32_t Selector(const Record& data, uint32_t component) {
        return data.ScaleOffsetTableEntries >> 4 * component & 15;
    }

    static Unpacked Unpack(const Stored* stored) {
        Unpacked control = {.omitted = OmittedComponent(stored), .negative = stored[0] > kValueMask};
        for (uint32_t k = 0; k < 3; ++k) control.values[(control.omitted + 1 + k) % 4] = stored[k] & kValueMask;
        return control;
    }

    static void Pack(const Unpacked& control, Stored* stored) {
        const uint32_t tags[3] = {control.negative, control.omitted >> 1, control.omitted & 1};
        for (uint32_t k = 0; k < 3; ++k)
            stored[k] = static_cast<Stored>(control.values[(control.omitted + 1 + k) % 4] | tags[k] << kTagShift);
    }

    static void DecodeControls(const Record& data, int32_t first, int32_t count, float* controls, const float*) {
        const Stored* stored = Codec::StoredControl(data, first);
        for (int32_t i = 0; i < count; ++i, stored += 3, controls += 4) {
            const uint32_t omitted = OmittedComponent(stored);
            float sumOfSquares = 0;
            for (uint32_t k = 0; k < 3; ++k) {
                const uint32_t component = (omitted + 1 + k) % 4;
                const QuaternionRange& range = kQuaternionRanges[Selector(data, component)];
                const float value =
                    static_cast<float>(stored[k] & kValueMask) * (range.scale * (1.0f / kValueMask)) + range.offset;
                controls[component] = value;
                sumOfSquares += value * value;
            }
            const float magnitude = std::sqrt(std::max(1 - sumOfSquares, 0.0f));
            controls[omitted] = stored[0] > kValueMask ? -magnitude : magnitude;
        }
    }

    static void Store(Record& data, int32_t knotCount, int32_t dimension, const float* knots, const float* controls) {
        Codec::StoreKnots(data, knotCount, knots);
        ChooseRanges(data, knotCount, dimension, controls);
        for (int32_t i = 0; i < knotCount; ++i) {
            float unit[4];
            Unpacked control = {.omitted = MakeUnit(controls + i * dimension, unit)};
            control.negative = unit[control.omitted] < 0;
            for (uint32_t j = 0; j < 4; ++j) {
                const QuaternionRange& range = kQuaternionRanges[Selector(data, j)];
                control.values[j] = Quantize<Stored>((unit[j] - range.offset) / (range.scale / kValueMask), kValueMask);
            }
            Pack(control, Codec::StoredControl(data, i));
        }
    }

    static void Remap(Record& data, const Swizzle& swizzle) {
        uint32_t selectors = 0;
        for (uint32_t j = 0; j < 4; ++j) {
            selectors |= (Selector(data, swizzle.order[j]) ^ (swizzle.scales[j] < 0 ? kNegatedQuaternionRange : 0))
                         << 4 * j;
        }
        data.ScaleOffsetTableEntries = static_cast<uint16_t>(selectors);

        for (int32_t i = 0; i < Codec::KnotCount(data); ++i) {
            const Unpacked old = Unpack(Codec::StoredControl(data, i));
            Unpacked control = old;
            for (uint32_t j = 0; j < 4; ++j) {
                control.values[j] = old.values[swizzle.order[j]];
                if (static_cast<uint32_t>(swizzle.order[j]) != old.omitted) continue;
                control.omitted = j;
                control.negative = old.negative != (swizzle.scales[j] < 0);
            }
            Pack(control, Codec::StoredControl(data, i));
        }
    }

private:
    /// Normalises, and gives the index of the largest component.
    static uint32_t MakeUnit(const float* quaternion, float* unit) {
        constexpr float kShortest = 1e-5f;
        VectorCopy4(unit, VectorLength4(quaternion) >= kShortest ? quaternion : kIdentityQuaternion);
        Normalize4(unit);
        return static_cast<uint32_t>(
            std::max_element(unit, unit + 4, [](float a, float b) { return std::abs(a) < std::abs(b); }) - unit);
    }

    /// Gives each component the narrowest interval that holds all of its stored values.
    static void ChooseRanges(Record& data, int32_t knotCount, int32_t dimension, const float* controls) {
        float low[4] = {2, 2, 2, 2}, high[4] = {-2, -2, -2, -2};
        for (int32_t i = 0; i < knotCount; ++i) {
            float unit[4];
            const uint32_t omitted = MakeUnit(controls + i * dimension, unit);
            for (uint32_t j = 0; j < 4; ++j) {
                if (j == omitted) continue;
                low[j] = std::min(low[j], unit[j]);
                high[j] = std::max(high[j], unit[j]);
            }
        }
        data.ScaleOffsetTableEntries = 0;
        for (uint32_t j = 0; j < 4; ++j) {
            const auto holds = [&](const QuaternionRange& range) {
                return range.offset <= low[j] && high[j] <= range.offset + range.scale;
            };
            uint32_t selector = low[j] <= high[j] ? kNegatedQuaternionRange - 1 : 0;
            while (selector > 0 && !holds(kQuaternionRanges[selector])) --selector;
            data.ScaleOffsetTableEntries |= static_cast<uint16_t>(selector << 4 * j);
        }
    }
};

}  // namespace sinew
