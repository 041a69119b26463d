#pragma once

#include <optional>

#include "baker/music/audio.h"
#include "baker/score/score.h"

namespace baker {

/// Plays a score on the General MIDI sound font for that long. Each voice is first tried out alone and turned down to
/// the level that the score asks for, so changing an instrument does not upset the mix. The overall level is arbitrary.
/// Fails the job if the sound font or an instrument is missing.
std::optional<Audio> Perform(Job& job, const Score& score, double seconds);

}  // namespace baker
