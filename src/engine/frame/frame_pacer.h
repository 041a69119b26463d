#pragma once

#include <optional>

namespace orvandel {

/// Turns readings of a clock, in seconds, into frame times and pauses.
class FramePacer {
public:
    static constexpr float kFirstFrameTime = 1.0f / 60;
    /// After a stall, the game slows down rather than jumps.
    static constexpr float kLongestFrameTime = 0.1f;

    /// The time since the frame before began.
    float BeginFrame(double now) {
        const float elapsed = frameStart ? static_cast<float>(now - *frameStart) : kFirstFrameTime;
        frameStart = now;
        return elapsed < kLongestFrameTime ? elapsed : kLongestFrameTime;
    }

    /// How long to sleep so that the loop does not spin when nothing waits for the screen. The limit lies well above
    /// the refresh rate, so that it never makes a working vertical sync miss its moment.
    double PauseAfterFrame(double now, int refreshRate) const {
        constexpr double kShortestShareOfRefresh = 0.75;
        const double pause = frameStart.value_or(now) + kShortestShareOfRefresh / refreshRate - now;
        return pause > 0 ? pause : 0;
    }

private:
    std::optional<double> frameStart;
};

}  // namespace orvandel
