#pragma once

/// Zero-terminated byte strings, with no regard for the locale: case means A to Z. In comparisons a null string equals
/// only another null string and sorts before everything else.

#include <cstdint>

namespace sinew {

/// 0 for null.
int32_t StringLength(const char* string);

/// Bytes compare as signed characters.
int32_t StringDifference(const char* a, const char* b);
int32_t StringDifferenceLowercase(const char* a, const char* b);

bool StringsAreEqual(const char* a, const char* b);
bool StringsAreEqualLowercase(const char* a, const char* b);
bool StringsAreEqualLowercaseOrSlash(const char* a, const char* b);
bool StringsAreEqualUpTo(int32_t count, const char* a, const char* b);

/// Whether the string is exactly the counted text, which need not be terminated.
bool CountedStringsAreEqual(int32_t count, const char* text, const char* string);
bool RangeEqualsStringLowercase(const char* start, const char* end, const char* string);

bool StringBeginsWith(const char* string, const char* prefix);
bool StringBeginsWithLowercase(const char* string, const char* prefix);

/// These give the position found, or null.
const char* StringContainsLowercase(const char* text, const char* part);
const char* FindSubstring(const char* text, const char* part);
const char* FindLastInstanceOf(const char* string, char character);

/// Either slash; the string itself when it has none.
const char* FindLastSlash(const char* string);

/// Gives the bytes written, terminator included.
int32_t CopyString(const char* from, char* to);

/// Cuts silently, and always terminates.
void CopyStringMaxLength(char* dest, int32_t destSize, const char* source);

/// Appends what fits and leaves the cursor on the terminator.
void CopyStringToCursor(const char* source, char*& cursor, int32_t& remaining);

/// Gives the new length.
int32_t AppendString(const char* source, char* dest, int32_t destSize);

/// Free the copy with FreeMemoryBlock.
char* CloneString(const char* string);

/// Replaces the rule by which the names of bones, tracks and members match. Null restores the default.
using StringComparisonCallback = int32_t (*)(const char* a, const char* b);
void SetStringComparisonCallback(StringComparisonCallback callback);
StringComparisonCallback GetStringComparisonCallback();
int32_t StringDifferenceOrCallback(const char* a, const char* b);
bool StringsAreEqualOrCallback(const char* a, const char* b);
bool StringsAreEqualLowercaseOrCallback(const char* a, const char* b);

/// Reads a sign and digits up to the first other character. The integer forms stop at a point, and saturate.
double ParseDecimalNumber(const char* string, bool allowFraction);
int32_t ParseInt32(const char* string);
int32_t StringToInt32(const char* string);
float StringToReal32(const char* string, bool allowFraction = true);

/// Matches "?" and "*", and writes what they consumed to `out`, which needs room for the name. Case is ignored except
/// in the text that follows a "*". A null pattern matches everything.
bool WildCardMatch(const char* name, const char* pattern, char* out);
bool IsPlainWildcard(const char* pattern);

}  // namespace sinew
