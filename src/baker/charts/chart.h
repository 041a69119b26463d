#pragma once

#include <string>
#include <vector>

#include "baker/score/score.h"

namespace baker {

enum class Direction { Left, Up, Right, Down };

/// The hand or foot, and so the lane on the screen. The values are the stored tracks.
enum class Side { Right, Left };

enum class Device { Controller, Mat };

/// Times are in seconds.
struct Step {
    bool operator==(const Step&) const = default;

    double time = 0;
    double duration = 0;
    Side side = Side::Left;
    Direction direction = Direction::Left;
};

/// What a player has to press during a song.
struct Chart {
    /// The stored input: 1 to 4 is the left stick, 5 to 8 the right one, 9 to 12 the mat.
    int TypeOf(const Step& step) const;

    Device device = Device::Controller;
    /// By time.
    std::vector<Step> steps;
};

/// Whether the game will ask for the step to be held.
bool IsHold(const Step& step, const Score& score);

/// The first reason why the game could not show or judge the chart properly; empty if there is none.
std::string FindFault(const Chart& chart, const Score& score);

}  // namespace baker
