#include "engine/foundation/string.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/foundation/unicode.h"

namespace orvandel {
namespace {

std::string_view SkipCharacters(std::string_view text, int count) {
    for (; count > 0 && !text.empty(); --count) TakeCharacter(text);
    return text;
}

int CountCharacters(std::string_view text) {
    int count = 0;
    for (; !text.empty(); ++count) TakeCharacter(text);
    return count;
}

/// Removes `prefix` from the front of `text` if it is there.
bool TakePrefix(std::string_view& text, std::string_view prefix, bool caseSensitive) {
    std::string_view rest = text;
    while (!prefix.empty()) {
        if (rest.empty()) return false;
        const char16_t a = TakeCharacter(rest);
        const char16_t b = TakeCharacter(prefix);
        if (a != b && (caseSensitive || ToLowerCharacter(a) != ToLowerCharacter(b))) return false;
    }
    text = rest;
    return true;
}

int FindText(std::string_view text, std::string_view wanted, int start, bool caseSensitive) {
    if (wanted.empty()) return -1;
    start = std::max(start, 0);
    text = SkipCharacters(text, start);
    for (int index = start; !text.empty(); ++index, TakeCharacter(text)) {
        if (TakePrefix(text, wanted, caseSensitive)) return index;
    }
    return -1;
}

/// A character that the mapping leaves alone keeps its bytes, so a file name in another encoding survives.
std::string MapCharacters(std::string_view text, char16_t (*map)(char16_t)) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const char* bytes = text.data();
        const char16_t character = TakeCharacter(text);
        if (const char16_t mapped = map(character); mapped != character) {
            AppendCharacter(result, mapped);
        } else {
            result.append(bytes, text.data());
        }
    }
    return result;
}

template <class Number>
Number ParseLeadingNumber(std::string_view text, bool* wasRead) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    if (text.starts_with('+')) text.remove_prefix(1);

    Number value = 0;
    const bool read = std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{};
    if (wasRead) *wasRead = read;
    return value;
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

String::String(std::u16string_view wideText) {
    for (const char16_t character : wideText) AppendCharacter(*this, character);
}

String String::CreateFormatted(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    String result = CreateFormattedV(format, arguments);
    va_end(arguments);
    return result;
}

String String::CreateFormattedV(const char* format, std::va_list arguments) {
    char buffer[512];
    std::va_list firstTry;
    va_copy(firstTry, arguments);
    const auto length = static_cast<std::size_t>(std::max(std::vsnprintf(buffer, sizeof buffer, format, firstTry), 0));
    va_end(firstTry);
    if (length < sizeof buffer) return {buffer, length};

    String result;
    result.resize(length);
    std::vsnprintf(result.data(), length + 1, format, arguments);
    return result;
}

std::u16string String::ToWide() const {
    std::u16string wide;
    for (std::string_view rest = *this; !rest.empty();) wide += TakeCharacter(rest);
    return wide;
}

int String::Length() const {
    return CountCharacters(*this);
}

char16_t String::GetChar(int index) const {
    std::string_view rest = SkipCharacters(*this, index);
    return index < 0 || rest.empty() ? 0 : TakeCharacter(rest);
}

String& String::Append(std::string_view text) {
    append(text);
    return *this;
}

int String::Compare(std::string_view other) const {
    return Sign(compare(other));
}

int String::CompareNoCase(std::string_view other) const {
    return orvandel::CompareNoCase(*this, other);
}

int String::CompareAt(std::string_view other, int position) const {
    return Sign(SkipCharacters(*this, position).substr(0, other.size()).compare(other));
}

int String::Find(std::string_view other, int start) const {
    return FindText(*this, other, start, true);
}

int String::FindNoCase(std::string_view other, int start) const {
    return FindText(*this, other, start, false);
}

int String::FindChar(char16_t code, int start) const {
    return Find(String(std::u16string_view(&code, 1)), std::min(start, Length() - 1));
}

int String::ReverseFindChar(char16_t code, int start) const {
    int found = -1;
    std::string_view rest = *this;
    for (int index = 0; index <= start && !rest.empty(); ++index) {
        if (TakeCharacter(rest) == code) found = index;
    }
    return found;
}

String String::Right(int count) const {
    return count < 1 ? String() : String(SkipCharacters(*this, Length() - count));
}

String String::Mid(int start, int count) const {
    const std::string_view from = SkipCharacters(*this, start);
    return from.substr(0, from.size() - SkipCharacters(from, count).size());
}

int String::Replace(std::string_view from, std::string_view to, int start, bool all, bool caseSensitive) {
    const int first = FindText(*this, from, start, caseSensitive);
    if (first < 0) return -1;

    std::string_view rest = SkipCharacters(*this, first);
    std::string result(c_str(), rest.data());
    while (!rest.empty()) {
        if (TakePrefix(rest, from, caseSensitive)) {
            result += to;
            if (!all) break;
        } else {
            const char* bytes = rest.data();
            TakeCharacter(rest);
            result.append(bytes, rest.data());
        }
    }
    result += rest;
    swap(result);
    return first;
}

String& String::ToLower() {
    return *this = MapCharacters(*this, ToLowerCharacter);
}

String& String::ToUpper() {
    return *this = MapCharacters(*this, ToUpperCharacter);
}

std::vector<String> String::Split(std::string_view separator) const {
    std::vector<String> pieces;
    for (std::size_t begin = 0; begin < size();) {
        const std::size_t end = separator.empty() ? size() : std::min(find(separator, begin), size());
        if (end > begin) pieces.emplace_back(c_str() + begin, end - begin);
        begin = end + separator.size();
    }
    return pieces;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    while (!a.empty() && !b.empty()) {
        const int difference = ToLowerCharacter(TakeCharacter(a)) - ToLowerCharacter(TakeCharacter(b));
        if (difference != 0) return Sign(difference);
    }
    return int{b.empty()} - int{a.empty()};
}

int StringToInt(std::string_view text, bool* wasRead) {
    return ParseLeadingNumber<int>(text, wasRead);
}

float StringToFloat(std::string_view text, bool* wasRead) {
    return ParseLeadingNumber<float>(text, wasRead);
}

String ReplaceExtension(std::string_view path, std::string_view extension) {
    const std::size_t last = path.find_last_of("./\\");
    if (last != std::string_view::npos && path[last] == '.') path = path.substr(0, last);
    return String(path).Append(".").Append(extension);
}

}  // namespace orvandel
