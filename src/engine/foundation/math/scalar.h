#pragma once

#include <cfloat>
#include <climits>
#include <cmath>

namespace orvandel {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kTwoPi = 2 * kPi;
inline constexpr float kHalfPi = kPi / 2;

constexpr float DegreesToRadians(float degrees) {
    return degrees * (kPi / 180);
}

constexpr float RadiansToDegrees(float radians) {
    return radians * (180 / kPi);
}

/// A NaN on either side gives `b`.
constexpr float MaxFloat(float a, float b) {
    return a >= b ? a : b;
}

/// A NaN on either side gives `a`.
constexpr float MinFloat(float a, float b) {
    return a >= b ? b : a;
}

/// `high` wins when the bounds cross, and over a NaN.
constexpr float ClampFloat(float low, float value, float high) {
    return MinFloat(high, MaxFloat(low, value));
}

/// `high` wins when the bounds cross.
constexpr int ClampInt(int value, int low, int high) {
    const int raised = value < low ? low : value;
    return raised < high ? raised : high;
}

/// Drops the fraction, as a cast does, but is defined for every float: it saturates, and a NaN gives 0.
constexpr int TruncateToInt(float value) {
    constexpr float kLimit = 2147483648.0f;
    if (value >= kLimit) return INT_MAX;
    if (value > -kLimit) return static_cast<int>(value);
    return value < 0 ? INT_MIN : 0;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

/// Between two angles in radians, the short way round.
inline float LerpAngle(float from, float to, float t) {
    return from + std::remainder(to - from, kTwoPi) * t;
}

}  // namespace orvandel
