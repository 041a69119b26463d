#pragma once

#include <cstdint>
#include <vector>

#include "baker/music/audio.h"

namespace baker {

/// One ingredient of a sound effect. Times are in seconds, pitches in hertz.
struct SoundLayer {
    double start = 0;
    double length = 0;
    double attack = 0;
    /// The higher, the sooner it dies away; 1 is a straight fade.
    double decay = 0;
    /// A tone's fundamental, or the middle of a band of noise. It glides from one to the other.
    double firstPitch = 0;
    double lastPitch = 0;
    double gain = 1;
    /// -1 is left, 1 right.
    double pan = 0;
    /// The strength of each harmonic. A layer without any is noise.
    std::vector<double> harmonics;
    uint32_t noiseSeed = 0;
};

/// Lengthens `audio` as needed.
void MixLayer(Audio& audio, const SoundLayer& layer);

}  // namespace baker
