#pragma once

#include "baker/core/job.h"

/// Sound effects, each built from tones and bursts of noise as docs/music.md describes, and stored as 16-bit WAV.
namespace baker {

std::vector<std::string> FindSounds(const Content& content);
void BakeSounds(Job& job);

}  // namespace baker
