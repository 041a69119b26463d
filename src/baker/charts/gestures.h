#pragma once

#include <string_view>
#include <vector>

#include "baker/score/score.h"

namespace baker {

/// A move that a player with a motion controller keeps up for a while. Times are in seconds.
struct GestureCue {
    double time = 0;
    double duration = 0;
    std::string_view name;
};

/// A move for every four bars, the same ones whenever a kind of section returns. Later songs draw on harder moves.
std::vector<GestureCue> ChooseGestures(const Score& score, int songNumber);

}  // namespace baker
