#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace orvandel {

/// The engine's text value: a `std::string` that holds UTF-8.
///
/// The operations declared here count in characters, take any index without harm, and give -1 for "not found".
/// Those inherited from `std::string` count in bytes.
class String : public std::string {
public:
    String() = default;
    String(const char* text) : std::string(text ? text : "") {}
    String(const char* bytes, std::size_t count) : std::string(bytes, count) {}
    String(std::string text) : std::string(std::move(text)) {}
    String(std::string_view text) : std::string(text) {}
    explicit String(std::u16string_view wideText);

    [[gnu::format(printf, 1, 2)]] static String CreateFormatted(const char* format, ...);
    [[gnu::format(printf, 1, 0)]] static String CreateFormattedV(const char* format, std::va_list arguments);

    const char* CStr() const { return c_str(); }
    std::u16string ToWide() const;

    int Length() const;

    /// 0 outside the text.
    char16_t GetChar(int index) const;

    String& Append(std::string_view text);

    /// -1, 0 or 1.
    int Compare(std::string_view other) const;
    int CompareNoCase(std::string_view other) const;

    /// Compares `other` with as much of this text, from `position`, as `other` is long.
    int CompareAt(std::string_view other, int position) const;

    /// False for an empty prefix.
    bool StartsWith(std::string_view prefix) const { return !prefix.empty() && starts_with(prefix); }

    int Find(std::string_view other, int start = 0) const;
    int FindNoCase(std::string_view other, int start = 0) const;

    /// `start` is clamped to the last character.
    int FindChar(char16_t code, int start = 0) const;
    int ReverseFindChar(char16_t code, int start) const;

    String Left(int count) const { return Mid(0, count); }
    String Right(int count) const;
    String Mid(int start, int count) const;

    /// Replaces the first occurrence from `start`, or all of them. Returns where the first was.
    int Replace(std::string_view from, std::string_view to, int start = 0, bool all = true, bool caseSensitive = true);
    int ReplaceNoCase(std::string_view from, std::string_view to, int start = 0, bool all = true) {
        return Replace(from, to, start, all, false);
    }

    String& ToLower();
    String& ToUpper();

    /// The pieces between separators, without the empty ones.
    std::vector<String> Split(std::string_view separator) const;
};

/// -1, 0 or 1.
int CompareNoCase(std::string_view a, std::string_view b);

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    return CompareNoCase(a, b) == 0;
}

/// The number that the text begins with, after any blanks; what follows it is ignored. Without one, 0.
int StringToInt(std::string_view text, bool* wasRead = nullptr);
float StringToFloat(std::string_view text, bool* wasRead = nullptr);

/// `extension` comes without its dot. A path that has no extension gains one.
String ReplaceExtension(std::string_view path, std::string_view extension);

/// Lets an unordered container of strings be searched with a view: `unordered_map<String, T, StringHash, equal_to<>>`.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

}  // namespace orvandel

template <>
struct std::hash<orvandel::String> : orvandel::StringHash {};
