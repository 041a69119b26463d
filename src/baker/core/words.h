#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Taking authored text apart. Nothing here depends on the locale.
namespace baker {

std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);

/// The trimmed pieces between separators, empty ones included. Blank text has no pieces.
std::vector<std::string> Split(std::string_view text, char separator);

/// The runs of characters between white space.
std::vector<std::string> Words(std::string_view text);

/// A finite decimal number, or a hexadecimal integer after "0x", with nothing else but white space around it.
std::optional<double> ParseNumber(std::string_view text);

/// Numbers separated by white space or commas.
std::optional<std::vector<double>> ParseNumbers(std::string_view text);

/// At most six decimals, no trailing zeros and no exponent.
std::string FormatNumber(double number);

}  // namespace baker
