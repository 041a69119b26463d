#pragma once

#include <cstdint>

namespace sinew {

/// Microseconds since the first reading. Readings never go back, and a jump of the fine counter that the coarse tick
/// count does not share is taken out: the clock then runs by the tick count across it.
using SystemClock = int64_t;

void GetSystemSeconds(SystemClock* result);

/// 0 unless the end is later than the start.
float GetSecondsElapsed(SystemClock start, SystemClock end);

/// To the nearest millisecond.
void SleepForSeconds(float seconds);

/// Takes up a new rate of the fine counter without a step in the readings.
void RecalibrateSystemClock();

/// The clock's process-wide state, which the functions above keep behind a lock.
struct sinew_system_clock_state {
    int64_t Frequency = 0;  // Counts per second of the fine counter; 0 until the first reading.
    int64_t StartCounter = 0;
    uint32_t LastTickCount = 0;  // Milliseconds, at the last reading accepted.
    int64_t LastMicroseconds = 0;
    int64_t ClockCorrection = 0;  // Microseconds added to every reading of the fine counter.
};

/// One look at the system's two clocks: the fine counter with its rate, and the millisecond tick count, which may wrap.
struct SystemClockSample {
    int64_t Counter;
    int64_t Frequency;
    uint32_t TickCount;
};

/// What `GetSystemSeconds` does with each sample; the first one starts the clock at zero.
SystemClock ReadSystemClock(sinew_system_clock_state& state, const SystemClockSample& sample);
void RecalibrateSystemClock(sinew_system_clock_state& state, const SystemClockSample& sample);

}  // namespace sinew
