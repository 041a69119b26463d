#pragma once

#include "game/services/song/song.h"

namespace tavrolo {

/// Seconds to the nearer of the last beat and the next.
inline float DistanceToBeat(const Song& song) {
    return MinFloat(song.GetTimeInBeat(), song.GetTimeToNextBeat());
}

/// 1.1 on the beat, falling to 1 a tenth of a second away.
inline float BeatPulse(const Song& song) {
    constexpr float kReach = 0.1f;
    const float distance = DistanceToBeat(song);
    return distance < kReach ? 1 + kReach - distance : 1;
}

}  // namespace tavrolo
