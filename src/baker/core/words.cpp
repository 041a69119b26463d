#include "baker/core/words.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace baker {

constexpr std::string_view kWhiteSpace = " \t\r\n";

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) + 1 - first);
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return lower;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    if (Trim(text).empty()) return pieces;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.emplace_back(Trim(text.substr(start, end - start)));
        start = end + 1;
    }
    return pieces;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    for (text = Trim(text); !text.empty(); text = Trim(text.substr(words.back().size()))) {
        words.emplace_back(text.substr(0, text.find_first_of(kWhiteSpace)));
    }
    return words;
}

std::optional<double> ParseNumber(std::string_view text) {
    text = Trim(text);
    const char* const end = text.data() + text.size();
    const auto tookAll = [end](std::from_chars_result result) { return result.ec == std::errc() && result.ptr == end; };

    if (uint32_t bits = 0; text.starts_with("0x") && tookAll(std::from_chars(text.data() + 2, end, bits, 16)))
        return bits;
    if (double number = 0; tookAll(std::from_chars(text.data(), end, number)) && std::isfinite(number)) return number;
    return std::nullopt;
}

std::optional<std::vector<double>> ParseNumbers(std::string_view text) {
    std::string spaced(text);
    std::replace(spaced.begin(), spaced.end(), ',', ' ');

    std::vector<double> numbers;
    for (const std::string& word : Words(spaced)) {
        const auto number = ParseNumber(word);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

std::string FormatNumber(double number) {
    char digits[320];  // Enough for the largest double.
    std::string text(digits, std::to_chars(digits, std::end(digits), number, std::chars_format::fixed, 6).ptr);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text == "-0" ? "0" : text;
}

}  // namespace baker
