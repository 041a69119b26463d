#pragma once

#include <vector>

#include "baker/score/score.h"

namespace baker {

/// A moment of the music that is worth a step.
struct Accent {
    /// What is heard there: the melody, by the way it moves, or else a drum.
    enum class Sound { Rising, Falling, Leaping, Level, Kick, Snare, Other };

    int tick = 0;
    /// 0 for a tap.
    int heldTicks = 0;
    Sound sound = Sound::Other;
    /// Both hands or feet at once.
    bool both = false;
};

/// The accents of each section of the score.
using Rhythm = std::vector<std::vector<Accent>>;

/// Nobody has to step in the first bars of a song.
inline constexpr int kLeadInBars = 2;

/// Picks the most prominent moments, the more the higher the difficulty, which runs from 0 to 1. It listens to the
/// voices "tune" and "hook" first, and then to the drums. Sections that sound alike get the same accents.
Rhythm FindRhythm(const Score& score, double difficulty);

}  // namespace baker
