#pragma once

namespace platform {

/// Seconds since some fixed moment. It never runs backwards.
double MonotonicSeconds();

/// Returns at once when `seconds` is not positive.
void SleepSeconds(double seconds);

}  // namespace platform
