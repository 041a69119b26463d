#pragma once

namespace orvandel {

/// Averages the frame time over intervals of a given number of seconds.
class FrameStatistics {
public:
    explicit FrameStatistics(float interval) : interval(interval) {}

    void Update(float dt) {
        elapsed += dt;
        ++frames;
        if (elapsed < interval) return;
        average = elapsed / static_cast<float>(frames);
        elapsed = 0;
        frames = 0;
    }

    /// Of the last whole interval; 0 before the first is over.
    float GetFramesPerSecond() const { return average > 0 ? 1 / average : 0; }

private:
    float interval;
    float elapsed = 0;
    int frames = 0;
    float average = 0;
};

}  // namespace orvandel
