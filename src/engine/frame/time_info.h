#pragma once

#include <cstdint>

#include "engine/foundation/singleton.h"

namespace orvandel {

/// Time as the game sees it: the sum of the capped frame times, in seconds. Main thread only.
class TimeInfo : public Singleton<TimeInfo> {
public:
    void Update(float dt) {
        frameTime = dt;
        totalTime += dt;
        ++frameCount;
    }

    float GetFrameTime() const { return frameTime; }
    double GetTotalTime() const { return totalTime; }
    uint64_t GetFrameCount() const { return frameCount; }

private:
    float frameTime = 0;
    double totalTime = 0;
    uint64_t frameCount = 0;
};

}  // namespace orvandel
