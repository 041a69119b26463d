#pragma once

#include <functional>
#include <optional>

#include "engine/frame/frame_pacer.h"
#include "support/application_driver.h"

namespace bench {

/// Frames of a game in the harness run as the game's own loop runs them: each is updated with the real time since the
/// one before began (capped as the loop caps it), drawn, presented, and kept from spinning, as without vertical sync.
class WallClockFrames {
public:
    explicit WallClockFrames(ApplicationDriver& driver) : driver(driver) {}

    /// Seconds on the monotonic clock.
    static double Now();

    /// Returns when the frame was presented.
    double Frame();

    /// Runs frames until `done` holds for one that has been presented, and gives the seconds from `since` to its
    /// presenting; nothing when it has not held within `patience` seconds.
    std::optional<double> Until(const std::function<bool()>& done, double since, double patience = 60);

private:
    ApplicationDriver& driver;
    orvandel::FramePacer pacer;
};

}  // namespace bench
