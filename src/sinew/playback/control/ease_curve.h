#pragma once

#include <array>
#include <cstdint>

/// An ease curve is a cubic Bezier whose four values, each from 0 to 1, are stored in a byte apiece, lowest first.
namespace sinew {

using EaseValues = std::array<float, 4>;

uint32_t PackEaseCurve(float value0, float value1, float value2, float value3);
EaseValues UnpackEaseCurve(uint32_t packed);

/// The curve's value at `clock`, held before `start` and after `end`.
float EvaluateEaseCurve(const EaseValues& values, float start, float clock, float end);

}  // namespace sinew
