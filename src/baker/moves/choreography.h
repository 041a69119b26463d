#pragma once

#include <optional>
#include <string_view>

#include "baker/moves/move_book.h"
#include "baker/score/score.h"

namespace baker {

/// A dance as long as a song's audio, from the moves that content/moves/repertoire.xml gives each kind of section.
/// The song's name decides which are taken. Sections of one kind get the same moves, so a chorus is known again.
/// On any mistake the job fails and nothing is returned.
std::optional<Routine> ChoreographSong(Job& job, const MoveBook& book, const Score& score, std::string_view song);

}  // namespace baker
