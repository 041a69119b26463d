#pragma once

#include <vector>

#include "engine/foundation/string.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// One line of the debug menu: a name and the values that the arrows step through.
struct DebugMenuOption {
    String name;
    /// An index into `values`.
    unsigned selected = 0;
    std::vector<String> values;

    const String& GetValue() const { return values[selected]; }
    /// Wraps round; `step` is +1 or -1.
    void Step(int step);
};

/// "Level", "Song" and "Control", each on its first choice. The songs are those of the song list, or one fallback when
/// the list is empty, so that every option has a value. "BalanceBoard" is offered only once a board is calibrated.
std::vector<DebugMenuOption> BuildDebugMenuOptions(bool balanceBoardAvailable);

/// Wraps round; `step` is +1 or -1. A count of 0 leaves the index at 0.
unsigned StepIndex(unsigned index, unsigned count, int step);

}  // namespace tavrolo
