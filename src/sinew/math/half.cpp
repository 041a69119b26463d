#include "sinew/math/half.h"

#include <algorithm>
#include <bit>

#include "sinew/core/log.h"

namespace sinew {
namespace {

constexpr uint32_t kHalfSign = 0x8000;
constexpr uint32_t kHalfInfinity = 0x7C00;
constexpr int32_t kHalfMantissaBits = 10;
constexpr int32_t kHalfTopExponent = 31;
constexpr int32_t kFloatMantissaBits = 23;
constexpr int32_t kFloatTopExponent = 255;
constexpr uint32_t kFloatLeadingBit = 1 << kFloatMantissaBits;
constexpr int32_t kDroppedBits = kFloatMantissaBits - kHalfMantissaBits;
constexpr int32_t kBiasDifference = 127 - 15;

uint32_t RoundMantissa(uint32_t mantissa) {
    return (mantissa + (1 << (kDroppedBits - 1))) >> kDroppedBits;
}

uint32_t MagnitudeToHalf(uint32_t bits) {
    const auto floatExponent = static_cast<int32_t>(bits >> kFloatMantissaBits);
    const int32_t exponent = floatExponent - kBiasDifference;
    const uint32_t mantissa = bits & (kFloatLeadingBit - 1);

    // A NaN must keep at least one bit of its payload, or it would turn into infinity.
    if (floatExponent == kFloatTopExponent && mantissa != 0)
        return kHalfInfinity | std::max(mantissa >> kDroppedBits, 1u);
    if (exponent >= kHalfTopExponent) return kHalfInfinity;
    if (exponent < -kHalfMantissaBits) return 0;
    if (exponent < 1) return RoundMantissa((mantissa | kFloatLeadingBit) >> (1 - exponent));

    // A mantissa that rounds up to 1 carries into the exponent.
    return (static_cast<uint32_t>(exponent) << kHalfMantissaBits) + RoundMantissa(mantissa);
}

}  // namespace

uint16_t FloatToHalf(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    return static_cast<uint16_t>((bits >> 16 & kHalfSign) | MagnitudeToHalf(bits & INT32_MAX));
}

float HalfToFloat(uint16_t half) {
    constexpr float kSmallestHalf = 0x1p-24f;
    const uint32_t exponent = (half & kHalfInfinity) >> kHalfMantissaBits;
    const uint32_t mantissa = half & ((1u << kHalfMantissaBits) - 1);
    const uint32_t floatExponent = exponent == kHalfTopExponent ? kFloatTopExponent : exponent + kBiasDifference;
    const uint32_t magnitude = exponent == 0 ? std::bit_cast<uint32_t>(static_cast<float>(mantissa) * kSmallestHalf)
                                             : floatExponent << kFloatMantissaBits | mantissa << kDroppedBits;
    return std::bit_cast<float>((half & kHalfSign) << 16 | magnitude);
}

void HalfToFloat(uint16_t half, float* output) {
    if (RequireNotNull(output, LogOrigin::DataType, "Output")) *output = HalfToFloat(half);
}

}  // namespace sinew
