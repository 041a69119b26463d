#include "baker/texts/text_job.h"

#include <algorithm>
#include <map>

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
    const std::vector<std::string> languages = Words(job.Read(kLanguagesFile).value_or(""));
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
        const bool translated = language != kEnglish && !job.List("text/" + language, ".csv").empty();
        const Texts texts = translated ? ReadLanguage(job, language, characters) : english;
        CheckCovered(job, english, texts, language);
        CheckCovered(job, texts, english, kEnglish);
        if (!job.Failed()) WriteSheets(job, language, english, texts);
    }
}

}  // namespace baker
