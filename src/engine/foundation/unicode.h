#pragma once

#include <string>
#include <string_view>

namespace orvandel {

inline constexpr char16_t kReplacementCharacter = 0xFFFD;

/// Removes the first character from non-empty UTF-8 text and returns it. A malformed sequence, or a character that
/// does not fit 16 bits, gives `kReplacementCharacter`.
char16_t TakeCharacter(std::string_view& text);

void AppendCharacter(std::string& text, char16_t character);

/// Case mapping for the Latin and Cyrillic alphabets, whatever the locale.
char16_t ToLowerCharacter(char16_t character);
char16_t ToUpperCharacter(char16_t character);

}  // namespace orvandel
