#include "engine/text/markup.h"

#include <charconv>
#include <span>

#include "engine/foundation/string.h"

namespace orvandel {
namespace {

using Kind = MarkupTag::Kind;
using Words = std::span<const std::string_view>;

constexpr std::size_t kMostWords = 5;  // "color" and four components.
constexpr float kLargestNumber = 1e6f;

constexpr struct {
    std::string_view name;
    Kind kind;
} kTagNames[] = {
    {"font", Kind::Font},   {"scale", Kind::Scale}, {"color", Kind::Color},
    {"align", Kind::Align}, {"block", Kind::Block}, {"br", Kind::Break},
};

constexpr struct {
    std::string_view name;
    std::optional<TextAlignment> horizontal, vertical;
} kAlignments[] = {
    {"hleft", TextAlignment::Start, {}},
    {"hcenter", TextAlignment::Center, {}},
    {"hright", TextAlignment::End, {}},
    {"vtop", {}, TextAlignment::Start},
    {"vcenter", {}, TextAlignment::Center},
    {"vbottom", {}, TextAlignment::End},
    {"center", TextAlignment::Center, TextAlignment::Center},
};

template <class Entry, std::size_t Count>
const Entry* FindByName(const Entry (&table)[Count], std::string_view name) {
    for (const Entry& entry : table) {
        if (EqualsNoCase(entry.name, name)) return &entry;
    }
    return nullptr;
}

bool ReadNumber(std::string_view word, float& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc{} && stop == end && std::abs(value) <= kLargestNumber;
}

bool ReadColor(Words words, Color32& color) {
    if (words.size() != 3 && words.size() != 4) return false;

    float parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!ReadNumber(words[i], parts[i])) return false;
    }
    color = {TruncateToInt(parts[0]), TruncateToInt(parts[1]), TruncateToInt(parts[2]), TruncateToInt(parts[3])};
    return true;
}

bool ReadFont(Words words, MarkupTag& tag) {
    if (words.empty() || words.size() > 2) return false;
    tag.fontName = words[0];
    return words.size() == 1 || (ReadNumber(words[1], tag.size.x) && ReadNumber(words[1], tag.size.y));
}

bool ReadAlignment(Words words, MarkupTag& tag) {
    for (const std::string_view word : words) {
        const auto* alignment = FindByName(kAlignments, word);
        if (!alignment) return false;
        if (alignment->horizontal) tag.horizontal = alignment->horizontal;
        if (alignment->vertical) tag.vertical = alignment->vertical;
    }
    return true;
}

bool ReadArguments(Words words, MarkupTag& tag) {
    if (tag.closes) return words.empty() && tag.kind != Kind::Break;

    switch (tag.kind) {
    case Kind::Font: return ReadFont(words, tag);
    case Kind::Color: return ReadColor(words, tag.color);
    case Kind::Align: return ReadAlignment(words, tag);
    case Kind::Scale:
    case Kind::Block: return words.size() == 2 && ReadNumber(words[0], tag.size.x) && ReadNumber(words[1], tag.size.y);
    case Kind::Break: return words.empty();
    }
    return false;
}

}  // namespace

std::optional<MarkupTag> TakeMarkupTag(std::string_view& text) {
    if (!text.starts_with('[')) return std::nullopt;
    const std::size_t end = text.find_first_of("[]", 1);
    if (end == std::string_view::npos || text[end] != ']') return std::nullopt;

    MarkupTag tag;
    tag.closes = text[1] == '/';
    std::string_view words[kMostWords];
    std::size_t wordCount = 0;
    for (std::size_t begin = tag.closes ? 2 : 1; begin < end;) {
        const std::size_t stop = text.find_first_of(" ]", begin);
        if (stop > begin) {
            if (wordCount == kMostWords) return std::nullopt;
            words[wordCount++] = text.substr(begin, stop - begin);
        }
        begin = stop + 1;
    }

    const auto* named = FindByName(kTagNames, words[0]);
    if (!named) return std::nullopt;
    tag.kind = named->kind;
    if (!ReadArguments(Words(words, wordCount).subspan(1), tag)) return std::nullopt;

    text.remove_prefix(end + 1);
    return tag;
}

}  // namespace orvandel
