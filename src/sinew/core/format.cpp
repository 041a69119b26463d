#include "sinew/core/format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "sinew/core/characters.h"

namespace sinew {
namespace {

/// Drops whatever would take the byte kept for the terminator.
struct Output {
    int32_t capacity;
    char* buffer;
    int32_t length = 0;

    bool HasRoom() const { return capacity - length > 1; }

    void Put(char character) {
        if (HasRoom()) buffer[length++] = character;
    }

    void Put(const char* text, int32_t limit = INT32_MAX) {
        for (; text && limit > 0 && *text != '\0'; --limit) Put(*text++);
    }

    void ReverseFrom(int32_t start) { std::reverse(buffer + start, buffer + length); }
};

struct Directive {
    int32_t precision = 6;
    bool wide = false;
    char conversion = '\0';
};

/// A va_list that can be passed on by reference on every platform.
struct Arguments {
    va_list list;
};

void PutUnsigned(Output& out, uint64_t value, int32_t radix, const char* digits) {
    const int32_t start = out.length;
    do {
        uint32_t digit;
        DivideUInt64By32(value, static_cast<uint32_t>(radix), value, digit);
        out.Put(digits[digit]);
    } while (value != 0);
    out.ReverseFrom(start);
}

void PutSigned(Output& out, int64_t value, int32_t radix, const char* digits) {
    if (value < 0) out.Put('-');
    const auto bits = static_cast<uint64_t>(value);
    PutUnsigned(out, value < 0 ? 0 - bits : bits, radix, digits);
}

const char* NameOfNonFinite(double value) {
    constexpr uint64_t kQuietBit = uint64_t{1} << 51;
    if (std::isnan(value)) return std::bit_cast<uint64_t>(value) & kQuietBit ? "(qnan)" : "(snan)";
    return value > 0 ? "(infinity)" : "(-infinity)";
}

void PutReal(Output& out, double value, double radix, int32_t precision, const char* digits) {
    if (!std::isfinite(value)) return out.Put(NameOfNonFinite(value));
    if (value < 0) out.Put('-');

    // The fraction is taken in single precision, so that 0.7f prints as 0.700000 and not as 0.699999. When that
    // rounds it up to a whole one, the one is carried into the whole part, which is otherwise exact: worked out in
    // single precision too, 9.99999999 would print as 0.000000 and 16777217 as 16777216.
    auto fraction = static_cast<float>(std::abs(std::fmod(value, 1)));
    double whole = std::floor(std::abs(value));
    if (fraction == 1) {
        whole += 1;
        fraction = 0;
    }

    const int32_t start = out.length;
    do {
        out.Put(digits[static_cast<int32_t>(std::fmod(whole, radix))]);
        whole = std::floor(whole / radix);
    } while (whole >= 1 && out.HasRoom());
    out.ReverseFrom(start);

    // Digits are cut off, not rounded. The product is never reduced, and each digit is read in single precision.
    out.Put('.');
    double scaled = fraction;
    for (; precision > 0 && out.HasRoom(); --precision) {
        scaled *= radix;
        const float digit = std::floor(std::fmod(static_cast<float>(scaled), static_cast<float>(radix)));
        out.Put(digits[std::isnan(digit) ? 0 : static_cast<int32_t>(digit)]);
    }
}

/// Reads what follows a "%". The conversion is zero when the directive ends without one.
Directive ReadDirective(const char*& format, Arguments& arguments) {
    constexpr int32_t kLargestPrecision = 1 << 20;
    Directive directive;
    while (*format != '\0') {
        const char c = *format++;
        if (c == '*') {
            (void)va_arg(arguments.list, int32_t);
        } else if (c == '.') {
            for (directive.precision = 0; IsDecimalDigit(*format); ++format) {
                directive.precision =
                    std::min(directive.precision * 10 + DecimalDigitValue(*format), kLargestPrecision);
            }
        } else if (c == 'I') {
            if (!IsDecimalDigit(*format)) continue;
            const bool wide = std::strncmp(format, "64", 2) == 0;
            if (!wide && std::strncmp(format, "32", 2) != 0) break;
            directive.wide |= wide;
            format += 2;
        } else if (!IsDecimalDigit(c) && !std::strchr(" #+-", c)) {
            directive.conversion = c;
            break;
        }
    }
    return directive;
}

void Convert(Output& out, const Directive& directive, Arguments& arguments) {
    const auto takeUnsigned = [&]() -> uint64_t {
        return directive.wide ? va_arg(arguments.list, uint64_t) : va_arg(arguments.list, uint32_t);
    };
    const auto takeSigned = [&]() -> int64_t {
        return directive.wide ? va_arg(arguments.list, int64_t) : va_arg(arguments.list, int32_t);
    };

    switch (directive.conversion) {
    case 'd':
    case 'i': return PutSigned(out, takeSigned(), 10, kLowercaseDigits);
    case 'u': return PutUnsigned(out, takeUnsigned(), 10, kLowercaseDigits);
    case 'x': return PutUnsigned(out, takeUnsigned(), 16, kLowercaseDigits);
    case 'X': return PutUnsigned(out, takeUnsigned(), 16, kUppercaseDigits);
    case 'o': return PutUnsigned(out, takeUnsigned(), 8, kLowercaseDigits);
    case 'c': return out.Put(static_cast<char>(va_arg(arguments.list, int32_t)));
    case 's': return out.Put(va_arg(arguments.list, const char*));
    case 'f': return PutReal(out, va_arg(arguments.list, double), 10, directive.precision, kLowercaseDigits);
    case 'l': {
        const int32_t count = va_arg(arguments.list, int32_t);
        return out.Put(va_arg(arguments.list, const char*), count);
    }
    case 'n': *va_arg(arguments.list, int32_t*) = out.length; return;
    default:
        // The search also finds the terminator, which stands for a directive without a conversion.
        if (!std::strchr("CEGSeg", directive.conversion)) out.Put(directive.conversion);
    }
}

}  // namespace

int32_t FormatStringIntoBuffer(int32_t capacity, char* buffer, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int32_t length = FormatStringIntoBufferList(capacity, buffer, format, arguments);
    va_end(arguments);
    return length;
}

int32_t FormatStringIntoBufferList(int32_t capacity, char* buffer, const char* format, va_list list) {
    if (capacity <= 0) return 0;
    Output out{capacity, buffer};
    Arguments arguments;
    va_copy(arguments.list, list);
    while (*format != '\0') {
        if (const char c = *format++; c == '%') {
            Convert(out, ReadDirective(format, arguments), arguments);
        } else {
            out.Put(c);
        }
    }
    va_end(arguments.list);
    buffer[out.length] = '\0';
    return out.length;
}

int32_t FormatUInt32(int32_t capacity, char* buffer, uint32_t value, int32_t radix, const char* digits) {
    return FormatUInt64(capacity, buffer, value, radix, digits);
}

int32_t FormatInt32(int32_t capacity, char* buffer, int32_t value, int32_t radix, const char* digits) {
    return FormatInt64(capacity, buffer, value, radix, digits);
}

int32_t FormatUInt64(int32_t capacity, char* buffer, uint64_t value, int32_t radix, const char* digits) {
    Output out{capacity, buffer};
    PutUnsigned(out, value, radix, digits);
    return out.length;
}

int32_t FormatInt64(int32_t capacity, char* buffer, int64_t value, int32_t radix, const char* digits) {
    Output out{capacity, buffer};
    PutSigned(out, value, radix, digits);
    return out.length;
}

int32_t FormatReal64(int32_t capacity, char* buffer, double value, double radix, int32_t precision,
                     const char* digits) {
    Output out{capacity, buffer};
    PutReal(out, value, radix, precision, digits);
    return out.length;
}

int32_t FormatCharacter(int32_t capacity, char* buffer, char character) {
    Output out{capacity, buffer};
    out.Put(character);
    return out.length;
}

void DivideUInt64By32(uint64_t value, uint32_t divisor, uint64_t& quotient, uint32_t& remainder) {
    quotient = value / divisor;
    remainder = static_cast<uint32_t>(value % divisor);
}

}  // namespace sinew
