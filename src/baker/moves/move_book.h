#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "baker/core/job.h"
#include "baker/moves/move.h"

namespace baker {

/// All the moves of content/moves/*.moves, by name. Each has at least one key for every control. The notation is in
/// docs/moves.md. Any mistake fails the job, and nothing is returned.
class MoveBook {
public:
    static std::optional<MoveBook> Load(Job& job);

    /// From words such as "sway", "sway:8" (for 8 beats) and "~sway" (mirrored). It is never empty.
    std::optional<Routine> ReadRoutine(Job& job, std::string_view text, const Location& where) const;

    std::map<std::string, Move> moves;
};

}  // namespace baker
