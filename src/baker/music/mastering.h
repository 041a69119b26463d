#pragma once

#include "baker/music/audio.h"

namespace baker {

/// Brings audio to a loudness (its RMS level in decibels of full scale, with the deep bass discounted as the ear does)
/// and holds its peaks far enough below full scale to survive encoding. The end is taken to join the start, so a loop
/// stays seamless.
void Master(Audio& audio, double loudness);

void FadeOut(Audio& audio, double seconds);

/// The frames from `first` on as a loop: those that follow them are blended into its start.
Audio CutLoop(const Audio& audio, size_t first, size_t frames);

}  // namespace baker
