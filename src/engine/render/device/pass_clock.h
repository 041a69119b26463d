#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvandel {

/// Tells which of a frame's passes the driver's work goes to. The drawing code names the end of each pass
/// (`RenderDevice::EndPass`); while the clock runs, that waits for the driver to finish what was issued and charges the
/// time since the last mark to the pass named. The waits cost a frame what the driver would otherwise overlap, so the
/// clock is for measuring only. Off until started; while off, a mark costs one test of a flag. Main thread only.
class PassClock {
public:
    struct Pass {
        std::string name;
        /// The main thread's processor time, which is all of the driver's work when it draws on the calling thread.
        double processorMs = 0;
        double wallMs = 0;
        int laps = 0;
    };

    static void Start();
    static void Stop() { running = false; }
    static bool IsRunning() { return running; }

    /// What follows is charged to the next pass named, not to the last.
    static void Restart();
    static void Lap(std::string_view pass);

    /// In the order in which they were first named, since the clock was last started.
    static const std::vector<Pass>& Passes() { return passes; }

private:
    static inline bool running = false;
    static inline double lastProcessorMs = 0;
    static inline double lastWallMs = 0;
    static inline std::vector<Pass> passes;
};

}  // namespace orvandel
