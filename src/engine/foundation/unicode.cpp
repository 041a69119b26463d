#include "engine/foundation/unicode.h"

#include <bit>

namespace orvandel {
namespace {

/// Capitals from `first` to `last`, every `step`, whose small letters lie `distance` further on.
struct CaseRange {
    int first, last, step, distance;

    bool HasCapital(int code) const { return code >= first && code <= last && (code - first) % step == 0; }
};

constexpr CaseRange kCaseRanges[] = {
    {'A', 'Z', 1, 32},    {0xC0, 0xD6, 1, 32},   {0xD8, 0xDE, 1, 32},   {0x100, 0x12E, 2, 1},
    {0x132, 0x136, 2, 1}, {0x139, 0x147, 2, 1},  {0x14A, 0x176, 2, 1},  {0x178, 0x178, 1, 0xFF - 0x178},
    {0x179, 0x17D, 2, 1}, {0x400, 0x40F, 1, 80}, {0x410, 0x42F, 1, 32},
};

bool IsContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

char16_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    const int length = std::countl_one(lead);
    if (length < 2 || length > 4) return kReplacementCharacter;

    unsigned code = lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
        if (text.empty() || !IsContinuation(text.front())) return kReplacementCharacter;
        code = code << 6 | (text.front() & 0x3Fu);
        text.remove_prefix(1);
    }
    const bool shortest = code >= (length == 2 ? 0x80u : 0x800u);
    return shortest && length < 4 ? static_cast<char16_t>(code) : kReplacementCharacter;
}

void AppendCharacter(std::string& text, char16_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
        return;
    }
    if (character < 0x800) {
        text += static_cast<char>(0xC0 | character >> 6);
    } else {
        text += static_cast<char>(0xE0 | character >> 12);
        text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    }
    text += static_cast<char>(0x80 | (character & 0x3F));
}

char16_t ToLowerCharacter(char16_t character) {
    if (character < 0x80) return character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character;
    for (const CaseRange& range : kCaseRanges) {
        if (range.HasCapital(character)) return static_cast<char16_t>(character + range.distance);
    }
    return character;
}

char16_t ToUpperCharacter(char16_t character) {
    for (const CaseRange& range : kCaseRanges) {
        if (range.HasCapital(character - range.distance)) return static_cast<char16_t>(character - range.distance);
    }
    return character;
}

}  // namespace orvandel
