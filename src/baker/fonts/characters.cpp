#include "baker/fonts/characters.h"

#include "engine/foundation/string.h"
#include "engine/foundation/unicode.h"

namespace baker {

std::set<char16_t> LoadCharacterSet(Job& job) {
    std::set<char16_t> characters = {u' ', u'\u00A0'};
    for (const char16_t character : orvandel::String(job.Read(kCharactersFile).value_or("")).ToWide()) {
        if (character > u' ') characters.insert(character);
    }
    return characters;
}

std::string DescribeCharacter(char16_t character) {
    std::string text;
    orvandel::AppendCharacter(text, character);
    return text + orvandel::String::CreateFormatted(" (U+%04X)", unsigned{character});
}

}  // namespace baker
