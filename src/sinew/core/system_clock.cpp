#include "sinew/core/system_clock.h"

#include <chrono>
#include <thread>

#include "sinew/core/log.h"
#include "sinew/math/scalar.h"

namespace sinew {

void GetSystemSeconds(SystemClock* result) {
    if (!RequireNotNull(result, LogOrigin::Win32Subsystem, "Result")) return;
    static const auto start = std::chrono::steady_clock::now();
    *result = std::chrono::round<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

float GetSecondsElapsed(SystemClock start, SystemClock end) {
    return end > start ? std::chrono::duration<float>(std::chrono::microseconds(end - start)).count() : 0;
}

void SleepForSeconds(float seconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(RoundToInt32(seconds * 1000)));
}

}  // namespace sinew
