#pragma once

#include "engine/foundation/random.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Draws random numbers, and tries hard not to repeat either of the last two.
class RecentDraws {
public:
    /// Both ends are included.
    int Draw(int lowest, int highest) {
        int drawn = RandomGenerator::NextIntRange(lowest, highest + 1);
        for (int redraws = 0; redraws < kMaxRedraws && (drawn == last || drawn == beforeLast); ++redraws) {
            drawn = RandomGenerator::NextIntRange(lowest, highest + 1);
        }
        beforeLast = last;
        return last = drawn;
    }

private:
    static constexpr int kMaxRedraws = 50;

    int last = -1;
    int beforeLast = -1;
};

}  // namespace tavrolo
