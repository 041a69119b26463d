#include "engine/render/device/pass_clock.h"

#include <algorithm>

#include "platform/graphics/driver_clock.h"
#include "platform/window/clock.h"

namespace orvandel {

namespace {

double ProcessorMilliseconds() {
    return static_cast<double>(platform::DriverClock::ThreadProcessorNow()) / 1e6;
}

}  // namespace

void PassClock::Start() {
    passes.clear();
    running = true;
    Restart();
}

void PassClock::Restart() {
    lastProcessorMs = ProcessorMilliseconds();
    lastWallMs = platform::MonotonicSeconds() * 1e3;
}

void PassClock::Lap(std::string_view pass) {
    const double processorMs = ProcessorMilliseconds();
    const double wallMs = platform::MonotonicSeconds() * 1e3;
    auto found = std::ranges::find(passes, pass, &Pass::name);
    if (found == passes.end()) found = passes.insert(passes.end(), {std::string(pass)});
    found->processorMs += processorMs - lastProcessorMs;
    found->wallMs += wallMs - lastWallMs;
    ++found->laps;
    lastProcessorMs = processorMs;
    lastWallMs = wallMs;
}

}  // namespace orvandel
