#include "sinew/core/strings.h"

#include <cstring>

#include "sinew/core/characters.h"
#include "sinew/core/memory.h"
#include "sinew/math/scalar.h"

namespace sinew {
namespace {

constinit StringComparisonCallback comparisonCallback = nullptr;

constexpr char AsWritten(char c) {
    return c;
}

constexpr char FoldCaseAndSlash(char c) {
    return IsSlash(c) ? '/' : ConvertToLowercase(c);
}

/// Compares at most `limit` characters, each as Fold sees it.
template <char (*Fold)(char)>
int32_t Difference(const char* a, const char* b, ptrdiff_t limit = PTRDIFF_MAX) {
    if (!a || !b) return (a != nullptr) - (b != nullptr);
    for (; limit > 0; --limit, ++a, ++b) {
        const int32_t difference = static_cast<signed char>(Fold(*a)) - static_cast<signed char>(Fold(*b));
        if (difference != 0 || *a == '\0') return difference;
    }
    return 0;
}

template <char (*Fold)(char)>
bool EqualsCounted(const char* text, ptrdiff_t count, const char* string) {
    if (!text || !string) return text == string;
    return StringLength(string) == count && Difference<Fold>(text, string, count) == 0;
}

}  // namespace

int32_t StringLength(const char* string) {
    return string ? static_cast<int32_t>(std::strlen(string)) : 0;
}

int32_t StringDifference(const char* a, const char* b) {
    return Difference<AsWritten>(a, b);
}

int32_t StringDifferenceLowercase(const char* a, const char* b) {
    return Difference<ConvertToLowercase>(a, b);
}

bool StringsAreEqual(const char* a, const char* b) {
    return StringDifference(a, b) == 0;
}

bool StringsAreEqualLowercase(const char* a, const char* b) {
    return StringDifferenceLowercase(a, b) == 0;
}

bool StringsAreEqualLowercaseOrSlash(const char* a, const char* b) {
    return Difference<FoldCaseAndSlash>(a, b) == 0;
}

bool StringsAreEqualUpTo(int32_t count, const char* a, const char* b) {
    return Difference<AsWritten>(a, b, count) == 0;
}

bool CountedStringsAreEqual(int32_t count, const char* text, const char* string) {
    return EqualsCounted<AsWritten>(text, count, string);
}

bool RangeEqualsStringLowercase(const char* start, const char* end, const char* string) {
    return EqualsCounted<ConvertToLowercase>(start, start ? end - start : 0, string);
}

bool StringBeginsWith(const char* string, const char* prefix) {
    return StringsAreEqualUpTo(StringLength(prefix), string, prefix);
}

bool StringBeginsWithLowercase(const char* string, const char* prefix) {
    return Difference<ConvertToLowercase>(string, prefix, StringLength(prefix)) == 0;
}

const char* StringContainsLowercase(const char* text, const char* part) {
    if (!text || !part) return nullptr;
    for (; !StringBeginsWithLowercase(text, part); ++text) {
        if (*text == '\0') return nullptr;
    }
    return text;
}

const char* FindSubstring(const char* text, const char* part) {
    return text && part ? std::strstr(text, part) : nullptr;
}

const char* FindLastInstanceOf(const char* string, char character) {
    return string && character != '\0' ? std::strrchr(string, character) : nullptr;
}

const char* FindLastSlash(const char* string) {
    for (int32_t i = StringLength(string) - 1; i > 0; --i) {
        if (IsSlash(string[i])) return string + i;
    }
    return string;
}

int32_t CopyString(const char* from, char* to) {
    if (!RequireNotNull(from, LogOrigin::String, "From") || !RequireNotNull(to, LogOrigin::String, "To")) return 0;
    const int32_t size = StringLength(from) + 1;
    std::memmove(to, from, static_cast<size_t>(size));
    return size;
}

void CopyStringMaxLength(char* dest, int32_t destSize, const char* source) {
    CopyStringToCursor(source, dest, destSize);
}

void CopyStringToCursor(const char* source, char*& cursor, int32_t& remaining) {
    if (remaining <= 0) return;
    for (; source && *source != '\0' && remaining > 1; --remaining) *cursor++ = *source++;
    *cursor = '\0';
}

int32_t AppendString(const char* source, char* dest, int32_t destSize) {
    char* cursor = dest + StringLength(dest);
    int32_t remaining = destSize - StringLength(dest);
    CopyStringToCursor(source, cursor, remaining);
    return destSize - remaining;
}

char* CloneString(const char* string) {
    char* copy = string ? AllocateArray<char>(std::strlen(string) + 1) : nullptr;
    if (copy) CopyString(string, copy);
    return copy;
}

void SetStringComparisonCallback(StringComparisonCallback callback) {
    comparisonCallback = callback;
}

StringComparisonCallback GetStringComparisonCallback() {
    return comparisonCallback;
}

int32_t StringDifferenceOrCallback(const char* a, const char* b) {
    return comparisonCallback ? comparisonCallback(a, b) : StringDifference(a, b);
}

bool StringsAreEqualOrCallback(const char* a, const char* b) {
    return StringDifferenceOrCallback(a, b) == 0;
}

bool StringsAreEqualLowercaseOrCallback(const char* a, const char* b) {
    return comparisonCallback ? comparisonCallback(a, b) == 0 : StringsAreEqualLowercase(a, b);
}

double ParseDecimalNumber(const char* string, bool allowFraction) {
    if (!string) return 0;
    const double sign = *string == '-' ? -1 : 1;
    if (*string == '-' || *string == '+') ++string;

    double value = 0;
    while (IsDecimalDigit(*string)) value = value * 10 + DecimalDigitValue(*string++);
    if (allowFraction && *string == '.') {
        for (double scale = 0.1; IsDecimalDigit(*++string); scale *= 0.1) value += DecimalDigitValue(*string) * scale;
    }
    return sign * value;
}

int32_t ParseInt32(const char* string) {
    return RoundToInt32(ParseDecimalNumber(string, false));
}

int32_t StringToInt32(const char* string) {
    return RoundToInt32(StringToReal32(string, false));
}

float StringToReal32(const char* string, bool allowFraction) {
    return static_cast<float>(ParseDecimalNumber(string, allowFraction));
}

bool WildCardMatch(const char* name, const char* pattern, char* out) {
    if (!name) name = "";
    if (!pattern) pattern = "*";

    for (; *pattern != '\0'; ++pattern) {
        if (*pattern == '?') {
            if (*name != '\0') *out++ = *name++;
        } else if (*pattern == '*') {
            const char* run = pattern + 1;
            const auto runLength = static_cast<int32_t>(std::strcspn(run, ";?*"));
            if (runLength == 0) return CopyString(name, out) > 0;
            for (; *name != '\0'; *out++ = *name++) {
                if (StringsAreEqualUpTo(runLength, name, run) && WildCardMatch(name, run, out)) return true;
            }
        } else if (ConvertToLowercase(*pattern) == ConvertToLowercase(*name)) {
            ++name;
        } else {
            break;
        }
    }
    *out = '\0';
    return *pattern == '\0' && *name == '\0';
}

bool IsPlainWildcard(const char* pattern) {
    return !pattern || StringsAreEqual(pattern, "*");
}

}  // namespace sinew
