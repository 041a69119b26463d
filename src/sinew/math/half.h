#pragma once

/// IEEE 754 binary16, as Real16 members store it.

#include <cstdint>

namespace sinew {

/// Rounds to nearest, with halves going away from zero.
uint16_t FloatToHalf(float value);

float HalfToFloat(uint16_t half);
void HalfToFloat(uint16_t half, float* output);

}  // namespace sinew
