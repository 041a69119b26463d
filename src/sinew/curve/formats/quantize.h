#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

/// Between floats and the small unsigned integers in which compact curves keep their knots and controls.
namespace sinew {

template <class Stored>
inline constexpr float kLargestStored = static_cast<float>(std::numeric_limits<Stored>::max());

/// Limits `value` to [0, largest]; a NaN becomes 0.
inline float ClampStored(float value, float largest) {
    return value > 0 ? std::min(value, largest) : 0.0f;
}

template <class Stored>
Stored Quantize(float value, float largest = kLargestStored<Stored>) {
    return static_cast<Stored>(std::lrint(ClampStored(value, largest)));
}

// Most formats keep only the upper half of their knot scale. Cutting it off rounds down, so the last knot still fits.
inline uint16_t TruncateKnotScale(float scale) {
    return static_cast<uint16_t>(std::bit_cast<uint32_t>(scale) >> 16);
}
inline float ExpandKnotScale(uint16_t upperHalf) {
    return std::bit_cast<float>(uint32_t{upperHalf} << 16);
}

/// Stored units per second that put the last knot at the top of the range. Any scale serves a curve of no length.
template <class Stored>
float ChooseKnotScale(int32_t knotCount, const float* knots) {
    if (knotCount == 0 || !(knots[knotCount - 1] > 0)) return 1;
    return std::min(kLargestStored<Stored> / knots[knotCount - 1], std::numeric_limits<float>::max());
}

/// Stores one component of `count` controls over its own range, so that value = stored * scale + offset.
template <class Stored>
void QuantizeComponent(int32_t count, const float* values, int32_t valueStride, Stored* stored, int32_t storedStride,
                       float& scale, float& offset) {
    float low = count > 0 ? values[0] : 0.0f;
    float high = low;
    for (int32_t i = 1; i < count; ++i) {
        low = std::min(low, values[i * valueStride]);
        high = std::max(high, values[i * valueStride]);
    }
    offset = low;
    scale = (high - low) / kLargestStored<Stored>;
    if (scale == 0) scale = 1;
    for (int32_t i = 0; i < count; ++i)
        stored[i * storedStride] = Quantize<Stored>((values[i * valueStride] - offset) / scale);
}

}  // namespace sinew
