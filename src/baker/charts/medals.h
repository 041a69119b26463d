#pragma once

#include "baker/charts/chart.h"

namespace baker {

/// The lowest score that earns each.
struct Medals {
    int bronze = 0;
    int silver = 0;
    int gold = 0;
};

/// Plays the chart through on paper, by the game's standard scoring. Bronze forgives many misses, above all at low
/// difficulty; gold is more than even a perfect run earns without the bonus. The chart must be free of faults.
Medals SetMedals(const Chart& chart, const Score& score, double difficulty);

}  // namespace baker
