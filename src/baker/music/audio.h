#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace baker {

/// The mixer's own rate, so that nothing is resampled in the game.
inline constexpr int kSampleRate = 44100;

struct StereoFrame {
    float left = 0;
    float right = 0;
};

/// Full scale is 1.
using Audio = std::vector<StereoFrame>;

inline size_t FramesIn(double seconds) {
    return static_cast<size_t>(std::llround(seconds * kSampleRate));
}

inline double GainOf(double decibels) {
    return std::pow(10.0, decibels / 20);
}

/// Cuts `audio` to a loop of `frames`, and lets what rang on beyond them sound at its start.
inline void WrapAround(Audio& audio, size_t frames) {
    for (size_t i = frames; i < audio.size(); ++i) {
        audio[i % frames].left += audio[i].left;
        audio[i % frames].right += audio[i].right;
    }
    audio.resize(frames);
}

}  // namespace baker
