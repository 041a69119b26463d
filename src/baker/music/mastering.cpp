#include "baker/music/mastering.h"

#include <algorithm>
#include <numbers>

namespace baker {
namespace {

constexpr float kCeiling = 0.74f;

void Scale(StereoFrame& frame, double gain) {
    frame = {static_cast<float>(frame.left * gain), static_cast<float>(frame.right * gain)};
}

double PerceivedLevel(const Audio& audio) {
    constexpr double kBassHertz = 80;
    constexpr double kFollow = 2 * std::numbers::pi * kBassHertz / kSampleRate;
    double bass = 0;
    double energy = 0;
    for (const StereoFrame& frame : audio) {
        const double middle = (frame.left + frame.right) / 2;
        bass += (middle - bass) * kFollow;
        energy += (frame.left - bass) * (frame.left - bass) + (frame.right - bass) * (frame.right - bass);
    }
    return std::sqrt(energy / static_cast<double>(2 * audio.size()));
}

/// Spreads each dip in the gains towards the end, recovering at the given pace, and on around to the start.
void Recover(std::vector<float>& gains, double seconds) {
    const auto pace = static_cast<float>(1 / (seconds * kSampleRate));
    float gain = 1;
    for (int lap = 0; lap < 2; ++lap) {
        for (float& allowed : gains) allowed = gain = std::min(allowed, gain + (1 - gain) * pace);
    }
}

void Limit(Audio& audio) {
    constexpr double kAttackSeconds = 0.002;
    constexpr double kReleaseSeconds = 0.06;
    std::vector<float> gains;
    gains.reserve(audio.size());
    for (const StereoFrame& frame : audio) {
        gains.push_back(kCeiling / std::max({kCeiling, std::abs(frame.left), std::abs(frame.right)}));
    }
    Recover(gains, kReleaseSeconds);
    std::ranges::reverse(gains);
    Recover(gains, kAttackSeconds);
    std::ranges::reverse(gains);
    for (size_t i = 0; i < audio.size(); ++i) Scale(audio[i], gains[i]);
}

}  // namespace

void Master(Audio& audio, double loudness) {
    // The second pass makes up for what the limiter took in the first.
    for (int pass = 0; pass < 2; ++pass) {
        const double level = PerceivedLevel(audio);
        if (!(level > 0)) return;
        const double gain = GainOf(loudness) / level;
        for (StereoFrame& frame : audio) Scale(frame, gain);
        Limit(audio);
    }
}

void FadeOut(Audio& audio, double seconds) {
    const size_t frames = std::min(FramesIn(seconds), audio.size());
    for (size_t i = 0; i < frames; ++i) Scale(audio[audio.size() - 1 - i], double(i) / double(frames));
}

Audio CutLoop(const Audio& audio, size_t first, size_t frames) {
    constexpr double kBlendSeconds = 0.01;
    Audio loop(audio.data() + first, audio.data() + first + frames);
    const size_t blend = std::min(FramesIn(kBlendSeconds), audio.size() - first - frames);
    for (size_t i = 0; i < blend; ++i) {
        const StereoFrame& after = audio[first + frames + i];
        const float share = float(i) / float(blend);
        loop[i] = {std::lerp(after.left, loop[i].left, share), std::lerp(after.right, loop[i].right, share)};
    }
    return loop;
}

}  // namespace baker
