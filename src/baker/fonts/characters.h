#pragma once

#include <set>
#include <string>

#include "baker/core/job.h"

namespace baker {

inline constexpr char kCharactersFile[] = "text/characters.txt";

/// The characters that the game's fonts hold, and so all that a text may use: those in `kCharactersFile`, the space
/// and the no-break space.
std::set<char16_t> LoadCharacterSet(Job& job);

/// "é (U+00E9)", for error messages.
std::string DescribeCharacter(char16_t character);

}  // namespace baker
