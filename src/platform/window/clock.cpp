#include "platform/window/clock.h"

#include <chrono>
#include <thread>

namespace platform {

using Seconds = std::chrono::duration<double>;

double MonotonicSeconds() {
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds) {
    std::this_thread::sleep_for(Seconds(seconds));
}

}  // namespace platform
