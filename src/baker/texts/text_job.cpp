#include "baker/texts/text_job.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "baker/core/words.h"
#include "baker/fonts/characters.h"
#include "baker/texts/text_source.h"
#include "engine/foundation/string.h"

namespace baker {
namespace {

constexpr char kLanguagesFile[] = "text/languages.txt";
constexpr char kEnglish[] = "en";

/// All of one language. An id is unique across its sheets, for the game looks in all of them.
using Texts = std::map<int, TextRow>;

/// The folders of "text/<language>/<sheet>/<topic>.csv".
enum PathStep { kLanguage = 1, kSheet = 2, kTopic = 3 };

std::string SheetOf(const std::string& path) {
    return Split(path, '/')[kSheet];
}

void CheckGlyphs(Job& job, const TextRow& row, const std::set<char16_t>& characters) {
    for (const char16_t character : orvandel::String(row.text).ToWide()) {
        if (character == u'\n' || characters.contains(character)) continue;
        job.Fail(row.where, "no glyph for " + DescribeCharacter(character) + ": see content/" + kCharactersFile);
    }
}

Texts ReadLanguage(Job& job, const std::string& language, const std::set<char16_t>& characters) {
    Texts texts;
    for (const std::string& path : job.List("text/" + language, ".csv")) {
        for (const TextRow& row : ReadTextRows(job, path)) {
            CheckGlyphs(job, row, characters);
            const auto [first, isNew] = texts.emplace(row.id, row);
            if (isNew) continue;
            const Location& other = first->second.where;
            job.Fail(row.where, "text " + std::to_string(row.id) + " is already at content/" + other.file + ":" +
                                    std::to_string(other.line));
        }
    }
    return texts;
}

/// Fails at each row of `texts` that `others` lacks.
void CheckCovered(Job& job, const Texts& texts, const Texts& others, const std::string& otherLanguage) {
    for (const auto& [id, row] : texts) {
        if (!others.contains(id))
            job.Fail(row.where, "text " + std::to_string(id) + " is missing from content/text/" + otherLanguage);
    }
}

/// What code or the layout reads in a text, and so what a translation must keep as it stands: mark-up tags, format
/// specifiers and the placeholders that code replaces ("*NUM*", "XX"). A translation may break its lines elsewhere, so
/// "[br]" is free. Specifiers are filled in order; the rest may move.
struct FixedParts {
    std::vector<std::string> specifiers;
    std::multiset<std::string> others;

    bool operator==(const FixedParts&) const = default;
};

bool IsWordByte(char byte) {
    return std::isalnum(static_cast<unsigned char>(byte)) || static_cast<unsigned char>(byte) >= 0x80;
}

/// The length of a format specifier at the start of `text`, or 0.
size_t SpecifierLength(std::string_view text) {
    size_t length = text.find_first_not_of("-+0#", 1);
    if (length == text.npos) return 0;
    length = std::min(text.find_first_not_of("0123456789", length), text.size());
    if (length < text.size() && text[length] == '.') {
        length = std::min(text.find_first_not_of("0123456789", length + 1), text.size());
    }
    constexpr std::string_view kConversions = "diouxXfFeEgGsScp";
    return length < text.size() && kConversions.find(text[length]) != kConversions.npos ? length + 1 : 0;
}

FixedParts FindFixedParts(std::string_view text) {
    FixedParts parts;
    for (size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        size_t length = 0;
        if (rest.starts_with('[') && rest.find(']') != rest.npos) {
            length = rest.find(']') + 1;
            if (rest.substr(0, length) != "[br]") parts.others.emplace(rest.substr(0, length));
        } else if (rest.starts_with("%%")) {
            length = 2;
        } else if (rest.starts_with('%') && (length = SpecifierLength(rest)) != 0) {
            parts.specifiers.emplace_back(rest.substr(0, length));
        } else if (rest.starts_with('*')) {
            const size_t close = rest.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1);
            if (close > 1 && close != rest.npos && rest[close] == '*') {
                length = close + 1;
                parts.others.emplace(rest.substr(0, length));
            }
        } else if (rest.starts_with("XX") && (at == 0 || !IsWordByte(text[at - 1])) &&
                   (rest.size() == 2 || !IsWordByte(rest[2]))) {
            length = 2;
            parts.others.emplace("XX");
        }
        at += std::max<size_t>(length, 1);
    }
    return parts;
}

std::string Describe(const FixedParts& parts) {
    std::string text;
    for (const std::string& part : parts.specifiers) text += (text.empty() ? "" : " ") + part;
    for (const std::string& part : parts.others) text += (text.empty() ? "" : " ") + part;
    return text.empty() ? "none" : text;
}

/// Fails at each row of `texts` that lost or gained a fixed part of its English row.
void CheckFixedParts(Job& job, const Texts& english, const Texts& texts) {
    for (const auto& [id, row] : texts) {
        const auto original = english.find(id);
        if (original == english.end()) continue;
        const FixedParts wanted = FindFixedParts(original->second.text);
        if (FindFixedParts(row.text) == wanted) continue;
        job.Fail(row.where, "text " + std::to_string(id) +
                                " must keep the mark-up and placeholders of English: " + Describe(wanted));
    }
}

std::string Quote(std::string_view text) {
    std::string field = "\"";
    for (const char byte : text) field.append(byte == '"' ? 2 : 1, byte);
    return field + '"';
}

void WriteSheets(Job& job, const std::string& language, const Texts& english, const Texts& texts) {
    std::map<std::string, std::string> sheets;
    for (const std::string& path : job.List(std::string("text/") + kEnglish, ".csv"))
        sheets.try_emplace(SheetOf(path), "id,text\n");
    for (const auto& [id, row] : english) {
        sheets[SheetOf(row.where.file)] += std::to_string(id) + ',' + Quote(texts.at(id).text) + '\n';
    }
    for (const auto& [sheet, rows] : sheets) job.Write("common/text/" + language + "/" + sheet + ".csv", rows);
}

}  // namespace

std::vector<std::string> FindTexts(const Content& content) {
    // All the words of the game take moments, so one job does.
    if (content.List("text", ".csv").empty()) return {};
    return {"text"};
}

void BakeTexts(Job& job) {
    // The first line holds the languages that the game is translated into; the spare ones after it carry English.
    const std::string languagesText = job.Read(kLanguagesFile).value_or("");
    const std::vector<std::string> languages = Words(languagesText);
    const std::vector<std::string> translations = Words(languagesText.substr(0, languagesText.find('\n')));
    const std::set<char16_t> characters = LoadCharacterSet(job);
    for (const std::string& path : job.List("text", ".csv")) {
        const std::vector<std::string> steps = Split(path, '/');
        if (steps.size() > kTopic && std::count(languages.begin(), languages.end(), steps[kLanguage])) continue;
        job.Fail({path},
                 std::string("texts belong in text/<language>/<sheet>/, with a language of content/") + kLanguagesFile);
    }
    if (job.Failed()) return;

    const Texts english = ReadLanguage(job, kEnglish, characters);
    for (const std::string& language : languages) {
        const bool hasTexts = !job.List("text/" + language, ".csv").empty();
        const bool translation = std::count(translations.begin(), translations.end(), language) != 0;
        if (translation && !hasTexts) {
            job.Fail({kLanguagesFile, 1}, language + " has no texts in content/text/" + language);
            continue;
        }
        const bool translated = language != kEnglish && hasTexts;
        const Texts texts = translated ? ReadLanguage(job, language, characters) : english;
        CheckCovered(job, english, texts, language);
        CheckCovered(job, texts, english, kEnglish);
        CheckFixedParts(job, english, texts);
        if (!job.Failed()) WriteSheets(job, language, english, texts);
    }
}

}  // namespace baker
