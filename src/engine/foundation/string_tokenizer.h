#pragma once

#include <string_view>
#include <vector>

#include "engine/foundation/string.h"

namespace orvandel {

/// Hands out the tokens of a text one by one. It keeps its own copy of them; past the last, tokens are empty.
class StringTokenizer {
public:
    /// Any of the `delimiters` ends a token. Unless `keepEmpty` is set, a run of them counts as one.
    StringTokenizer(std::string_view text, std::string_view delimiters, bool keepEmpty = false);

    int RemainingCount() const { return static_cast<int>(tokens.size() - position); }

    String Next() { return position < tokens.size() ? tokens[position++] : String(); }
    int NextInt() { return StringToInt(Next()); }

private:
    std::vector<String> tokens;
    std::size_t position = 0;
};

}  // namespace orvandel
