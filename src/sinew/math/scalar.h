#pragma once

#include <cmath>
#include <cstdint>

namespace sinew {

inline constexpr float kPi = 3.14159265358979323846f;

/// Stands for "no limit" in durations and level-of-detail errors.
inline constexpr float kUnbounded = 0x1.1FFFFEp127f;

/// Truncates toward zero. Values outside the range give its nearer end and NaN gives 0, where a cast is undefined.
constexpr int32_t TruncateToInt32(double value) {
    if (value >= INT32_MAX) return INT32_MAX;
    if (value <= INT32_MIN) return INT32_MIN;
    return value == value ? static_cast<int32_t>(value) : 0;
}

/// Rounds to nearest with ties to even, and saturates in the same way.
inline int32_t RoundToInt32(double value) {
    return TruncateToInt32(std::rint(value));
}

inline int32_t FloorToInt32(double value) {
    return TruncateToInt32(std::floor(value));
}

inline int32_t CeilToInt32(double value) {
    return TruncateToInt32(std::ceil(value));
}

inline float ArcCosine(float x) {
    return std::atan2(std::sqrt((1 - x) * (1 + x)), x);
}

/// The upper limit wins when the limits cross.
constexpr int32_t ClampInt(int32_t least, int32_t most, int32_t value) {
    const int32_t raised = value < least ? least : value;
    return raised > most ? most : raised;
}

/// Half-way values go up; 0 gives 1.
int32_t NearestPowerOfTwo(int32_t value);

enum TextureDimensionFlags : uint32_t { kPowerOfTwoWidth = 1, kPowerOfTwoHeight = 2 };

/// Gives the height as it was before the upper limit was applied.
int32_t ClampTextureDimensions(int32_t minWidth, int32_t minHeight, int32_t maxWidth, int32_t maxHeight, uint32_t flags,
                               int32_t& width, int32_t& height);

inline float SquareRoot(float x) {
    return std::sqrt(x);
}

}  // namespace sinew
