#pragma once

/// ASCII character classes, whatever the locale. Bytes above 127 belong to none.

#include <cstdint>

namespace sinew {

constexpr bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool IsLowercase(char c) {
    return c >= 'a' && c <= 'z';
}

constexpr bool IsUppercase(char c) {
    return c >= 'A' && c <= 'Z';
}

constexpr char ConvertToLowercase(char c) {
    return IsUppercase(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ConvertToUppercase(char c) {
    return IsLowercase(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool IsAlphabetic(char c) {
    return IsLowercase(c) || IsUppercase(c);
}

constexpr bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsHexadecimalDigit(char c) {
    return IsDecimalDigit(c) || (IsAlphabetic(c) && ConvertToLowercase(c) <= 'f');
}

constexpr bool IsPunctuation(char c) {
    return c > ' ' && c <= '~' && !IsAlphabetic(c) && !IsDecimalDigit(c);
}

constexpr bool IsSlash(char c) {
    return c == '/' || c == '\\';
}

/// 0 for anything but a digit.
constexpr int32_t DecimalDigitValue(char c) {
    return IsDecimalDigit(c) ? c - '0' : 0;
}

}  // namespace sinew
