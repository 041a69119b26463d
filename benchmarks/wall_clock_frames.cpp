#include "wall_clock_frames.h"

#include "engine/render/device/render_device.h"
#include "platform/window/clock.h"

namespace bench {

double WallClockFrames::Now() {
    return platform::MonotonicSeconds();
}

double WallClockFrames::Frame() {
    constexpr int kRefreshRate = 60;
    driver.Step(1, pacer.BeginFrame(Now()));
    driver.Runner().Render();
    orvandel::RenderDevice::Instance().Present();
    const double presented = Now();
    platform::SleepSeconds(pacer.PauseAfterFrame(presented, kRefreshRate));
    return presented;
}

std::optional<double> WallClockFrames::Until(const std::function<bool()>& done, double since, double patience) {
    while (Now() < since + patience) {
        const double presented = Frame();
        if (done()) return presented - since;
    }
    return std::nullopt;
}

}  // namespace bench
