#pragma once

/// The library's own formatter, which neither allocates nor knows the locale. It is not printf: flags and widths are
/// skipped, "%f" truncates, "%l" takes a count and a string, 64-bit integers need "%I64d", and there is no "%p".
/// Every routine leaves room for a terminator and gives the characters written; only the first two write that
/// terminator.

#include <cstdarg>
#include <cstdint>

namespace sinew {

inline constexpr char kLowercaseDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
inline constexpr char kUppercaseDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

int32_t FormatStringIntoBuffer(int32_t capacity, char* buffer, const char* format, ...);
int32_t FormatStringIntoBufferList(int32_t capacity, char* buffer, const char* format, va_list arguments);

/// When room is short, the least significant digits are the ones kept.
int32_t FormatUInt32(int32_t capacity, char* buffer, uint32_t value, int32_t radix = 10,
                     const char* digits = kLowercaseDigits);
int32_t FormatInt32(int32_t capacity, char* buffer, int32_t value, int32_t radix = 10,
                    const char* digits = kLowercaseDigits);
int32_t FormatUInt64(int32_t capacity, char* buffer, uint64_t value, int32_t radix = 10,
                     const char* digits = kLowercaseDigits);
int32_t FormatInt64(int32_t capacity, char* buffer, int64_t value, int32_t radix = 10,
                    const char* digits = kLowercaseDigits);
int32_t FormatReal64(int32_t capacity, char* buffer, double value, double radix = 10, int32_t precision = 6,
                     const char* digits = kLowercaseDigits);
int32_t FormatCharacter(int32_t capacity, char* buffer, char character);

void DivideUInt64By32(uint64_t value, uint32_t divisor, uint64_t& quotient, uint32_t& remainder);

}  // namespace sinew
