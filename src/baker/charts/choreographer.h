#pragma once

#include "baker/charts/chart.h"

namespace baker {

/// Writes the steps for a song: up and down with the melody, down on the kick drum, outwards on the snare. On a mat
/// the feet take turns and never cross. Difficulty runs from 0 to 1.
Chart Choreograph(const Score& score, double difficulty, Device device);

}  // namespace baker
