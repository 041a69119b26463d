#include "baker/sounds/layer.h"

#include <algorithm>
#include <numbers>

namespace baker {
namespace {

constexpr double kPi = std::numbers::pi;

class Tone {
public:
    explicit Tone(const std::vector<double>& harmonics) : harmonics(harmonics) {}

    double Next(double hertz) {
        phase += 2 * kPi * hertz / kSampleRate;
        // Each harmonic's sine follows from the two below it.
        const double twiceCosine = 2 * std::cos(phase);
        double below = 0;
        double sine = std::sin(phase);
        double sum = 0;
        for (const double strength : harmonics) {
            sum += strength * sine;
            const double above = twiceCosine * sine - below;
            below = sine;
            sine = above;
        }
        return sum;
    }

private:
    const std::vector<double>& harmonics;
    double phase = 0;
};

/// White noise through a state-variable band-pass filter about an octave wide.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed * 2654435761u) {}

    double Next(double hertz) {
        constexpr double kDamping = 0.7;
        state = state * 1664525 + 1013904223;
        const double white = state / 2147483648.0 - 1;
        const double tuning = 2 * std::sin(kPi * hertz / kSampleRate);
        low += tuning * band;
        band += tuning * (white - low - kDamping * band);
        return band;
    }

private:
    uint32_t state;
    double low = 0;
    double band = 0;
};

template <class Source>
void Mix(Audio& audio, const SoundLayer& layer, Source source) {
    const size_t first = FramesIn(layer.start);
    const size_t frames = FramesIn(layer.length);
    audio.resize(std::max(audio.size(), first + frames));

    const double left = layer.gain * std::sqrt((1 - layer.pan) / 2);
    const double right = layer.gain * std::sqrt((1 + layer.pan) / 2);
    for (size_t i = 0; i < frames; ++i) {
        const double progress = double(i) / double(frames);
        const double envelope =
            std::min(progress * layer.length / layer.attack, 1.0) * std::pow(1 - progress, layer.decay);
        const double sample = envelope * source.Next(std::lerp(layer.firstPitch, layer.lastPitch, progress));
        audio[first + i].left += static_cast<float>(sample * left);
        audio[first + i].right += static_cast<float>(sample * right);
    }
}

}  // namespace

void MixLayer(Audio& audio, const SoundLayer& layer) {
    if (layer.harmonics.empty()) {
        Mix(audio, layer, Noise(layer.noiseSeed));
    } else {
        Mix(audio, layer, Tone(layer.harmonics));
    }
}

}  // namespace baker
