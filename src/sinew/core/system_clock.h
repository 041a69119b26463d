#pragma once

#include <cstdint>

namespace sinew {

/// Microseconds since the first reading. The clock behind it runs at a fixed rate and never jumps or goes back.
using SystemClock = int64_t;

void GetSystemSeconds(SystemClock* result);

/// 0 unless the end is later than the start.
float GetSecondsElapsed(SystemClock start, SystemClock end);

/// To the nearest millisecond.
void SleepForSeconds(float seconds);

}  // namespace sinew
