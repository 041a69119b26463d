#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

/// Adds up the time spent inside the graphics driver's entry points, so that what the game's own code costs a frame
/// can be told from what the driver costs. Every call into the driver is made by the backend on the main thread, and
/// so is every call here. Off until it is started; while off, a call into the driver pays one test of a flag.
class DriverClock {
public:
    static void Start() { running = true; }
    static void Stop() { running = false; }
    static bool IsRunning() { return running; }

    /// Since the program started, over the times that the clock ran.
    static uint64_t Nanoseconds() { return nanoseconds; }

    static void Add(std::chrono::steady_clock::duration spent) {
        nanoseconds += static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
    }

private:
    static inline bool running = false;
    static inline uint64_t nanoseconds = 0;
};

}  // namespace platform
