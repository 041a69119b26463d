#include "sinew/core/system_clock.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "sinew/core/log.h"
#include "sinew/math/scalar.h"

namespace sinew {
namespace {

constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
constexpr int64_t kMicrosecondsPerTick = 1000;

// A disagreement of more than this between the two clocks is a jump of the fine counter.
constexpr int64_t kLargestDisagreement = 200'000;

/// Rounded to the nearest, without the overflow that a plain product would reach after a few hours.
int64_t CountsToMicroseconds(int64_t counts, int64_t frequency) {
    const int64_t seconds = counts / frequency, rest = counts % frequency;
    return seconds * kMicrosecondsPerSecond + (2 * rest * kMicrosecondsPerSecond + frequency) / (2 * frequency);
}

/// Both come from the standard library's steady clock, which on this system neither jumps nor changes its rate; the
/// guard is for systems whose fine counter does.
SystemClockSample SampleSystemClocks() {
    using Clock = std::chrono::steady_clock;
    const Clock::duration now = Clock::now().time_since_epoch();
    return {now.count(), Clock::period::den / Clock::period::num,
            static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count())};
}

struct ProcessClock {
    std::mutex mutex;
    sinew_system_clock_state state;
};

ProcessClock& TheProcessClock() {
    static ProcessClock clock;
    return clock;
}

}  // namespace

SystemClock ReadSystemClock(sinew_system_clock_state& state, const SystemClockSample& sample) {
    if (state.Frequency == 0) {
        state.Frequency = sample.Frequency;
        state.StartCounter = sample.Counter;
        state.LastMicroseconds = 0;
        state.LastTickCount = sample.TickCount;
    }
    int64_t candidate =
        CountsToMicroseconds(sample.Counter - state.StartCounter, state.Frequency) + state.ClockCorrection;

    // Unsigned, so that the tick count's wrap after 49.7 days is no jump.
    const int64_t ticked =
        int64_t{static_cast<uint32_t>(sample.TickCount - state.LastTickCount)} * kMicrosecondsPerTick;
    const int64_t difference = ticked - (candidate - state.LastMicroseconds);
    if (difference > kLargestDisagreement || difference < -kLargestDisagreement) {
        state.ClockCorrection += difference;
        candidate += difference;
    }

    if (candidate < state.LastMicroseconds) return state.LastMicroseconds;
    state.LastMicroseconds = candidate;
    state.LastTickCount = sample.TickCount;
    return candidate;
}

void RecalibrateSystemClock(sinew_system_clock_state& state, const SystemClockSample& sample) {
    if (state.Frequency == 0) return;  // The first reading takes the rate as it is then.
    const int64_t counts = sample.Counter - state.StartCounter;
    state.ClockCorrection +=
        CountsToMicroseconds(counts, state.Frequency) - CountsToMicroseconds(counts, sample.Frequency);
    state.Frequency = sample.Frequency;
}

void GetSystemSeconds(SystemClock* result) {
    if (!RequireNotNull(result, LogOrigin::Win32Subsystem, "Result")) return;
    ProcessClock& clock = TheProcessClock();
    const std::lock_guard lock(clock.mutex);
    *result = ReadSystemClock(clock.state, SampleSystemClocks());
}

void RecalibrateSystemClock() {
    ProcessClock& clock = TheProcessClock();
    const std::lock_guard lock(clock.mutex);
    RecalibrateSystemClock(clock.state, SampleSystemClocks());
}

float GetSecondsElapsed(SystemClock start, SystemClock end) {
    return end > start ? std::chrono::duration<float>(std::chrono::microseconds(end - start)).count() : 0;
}

void SleepForSeconds(float seconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(RoundToInt32(seconds * 1000)));
}

}  // namespace sinew
