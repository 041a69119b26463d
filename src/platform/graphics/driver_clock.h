#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace platform {

/// Adds up the time spent inside the graphics driver's entry points, so that what the game's own code costs a frame
/// can be told from what the driver costs: the wall time, and the processor time that the calling thread had, which
/// leaves out waiting for a core. Every call into the driver is made by the backend on the main thread, and so is
/// every call here. Off until it is started; while off, a call into the driver pays one test of a flag.
class DriverClock {
public:
    static void Start() { running = true; }
    static void Stop() { running = false; }
    static bool IsRunning() { return running; }

    /// Each is a sum since the program started, over the times that the clock ran.
    static uint64_t Nanoseconds() { return nanoseconds; }
    static uint64_t ProcessorNanoseconds() { return processorNanoseconds; }
    static uint64_t Calls() { return calls; }

    /// The processor time that the calling thread has had since it started.
    static uint64_t ThreadProcessorNow() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
    }

    /// Times one call into the driver, from its construction to its end. The wall clock's span holds the processor
    /// clock's, so that reading the processor clock, a call into the kernel, costs the wall time outside the driver
    /// nothing; of the processor time, about one read a call still falls outside (see `Calibrate`).
    class Lap {
    public:
        Lap() : start(std::chrono::steady_clock::now()), processorStart(ThreadProcessorNow()) {}
        ~Lap() {
            processorNanoseconds += ThreadProcessorNow() - processorStart;
            const auto wall = std::chrono::steady_clock::now() - start;
            nanoseconds += static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count());
            ++calls;
        }
        Lap(const Lap&) = delete;
        Lap& operator=(const Lap&) = delete;

    private:
        std::chrono::steady_clock::time_point start;
        uint64_t processorStart;
    };

    /// The processor time, in nanoseconds, that timing one call costs the calling thread outside the time counted as
    /// the driver's, found by timing empty calls: subtract it once a call to have the caller's own time. Leaves the
    /// sums as they were.
    static double Calibrate() {
        constexpr int kLaps = 2000;
        const uint64_t sums[] = {nanoseconds, processorNanoseconds, calls};
        const uint64_t before = ThreadProcessorNow();
        for (int i = 0; i < kLaps; ++i) {
            const Lap lap;
        }
        const uint64_t all = ThreadProcessorNow() - before;
        const uint64_t inside = processorNanoseconds - sums[1];
        nanoseconds = sums[0];
        processorNanoseconds = sums[1];
        calls = sums[2];
        return static_cast<double>(all - std::min(all, inside)) / kLaps;
    }

private:
    static inline bool running = false;
    static inline uint64_t nanoseconds = 0;
    static inline uint64_t processorNanoseconds = 0;
    static inline uint64_t calls = 0;
};

}  // namespace platform
