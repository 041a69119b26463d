#include "baker/score/manuscript.h"

#include <algorithm>

#include "baker/core/words.h"
#include "baker/score/statements.h"

namespace baker {
namespace {

/// By `SectionRole`.
constexpr std::string_view kRoleNames[] = {"intro", "verse", "build", "chorus", "bridge", "outro", "ending"};

class Reader {
public:
    Reader(Job& job, Manuscript& manuscript) : job(job), manuscript(manuscript), outline(manuscript.outline) {}

    void Read(const Statement& statement) {
        struct Keyword {
            std::string_view name;
            size_t leastWords;
            void (Reader::*read)(const Statement&);
        };
        static constexpr Keyword kKeywords[] = {
            {"tempo", 2, &Reader::ReadTempo}, {"swing", 2, &Reader::ReadSwing}, {"key", 3, &Reader::ReadKey},
            {"voice", 2, &Reader::ReadVoice}, {"form", 2, &Reader::ReadForm},   {"chords", 3, &Reader::ReadChords},
            {"play", 4, &Reader::ReadLine},   {"open", 4, &Reader::ReadLine},   {"close", 4, &Reader::ReadLine},
            {"band", 2, &Reader::ReadBand},
        };
        const auto keyword = std::ranges::find(kKeywords, statement.words[0], &Keyword::name);
        if (keyword == std::end(kKeywords)) {
            job.Fail(statement.where, "unknown statement \"" + statement.words[0] + "\"");
        } else if (statement.words.size() < keyword->leastWords) {
            job.Fail(statement.where, "\"" + statement.words[0] + "\" needs more words");
        } else {
            (this->*keyword->read)(statement);
        }
    }

private:
    double Number(const Statement& statement, const std::string& word, int least, int most) {
        const std::optional<double> number = ParseNumber(word);
        if (number && *number >= least && *number <= most) return *number;
        job.Fail(statement.where,
                 "\"" + word + "\" is no number from " + std::to_string(least) + " to " + std::to_string(most));
        return least;
    }

    int Whole(const Statement& statement, const std::string& word, int least, int most) {
        return static_cast<int>(Number(statement, word, least, most));
    }

    SectionRole Role(const Statement& statement, const std::string& sectionName) {
        const auto found = std::ranges::find(kRoleNames, RoleNameOf(sectionName));
        if (found != std::end(kRoleNames)) return static_cast<SectionRole>(found - kRoleNames);
        job.Fail(statement.where, "\"" + sectionName + "\" is no kind of section");
        return SectionRole::Intro;
    }

    std::vector<std::string> SectionNames(const Statement& statement) {
        std::vector<std::string> names = Split(statement.words[1], ',');
        for (const std::string& name : names) Role(statement, name);
        return names;
    }

    void ReadTempo(const Statement& statement) { outline.tempo = Number(statement, statement.words[1], 40, 240); }
    void ReadSwing(const Statement& statement) { outline.swing = Number(statement, statement.words[1], 0, 50) / 100; }

    void ReadKey(const Statement& statement) {
        const std::optional<Key> key = ParseKey(statement.words[1], statement.words[2]);
        if (!key) job.Fail(statement.where, "unknown key");
        if (!manuscript.chords.empty()) job.Fail(statement.where, "the key must come before the chords");
        manuscript.key = key.value_or(Key{});
    }

    void ReadBand(const Statement& statement) {
        const std::string path = "music/bands/" + statement.words[1] + ".band";
        if (std::ranges::count(bands, path)) {
            job.Fail(statement.where, "this band is playing already");
            return;
        }
        bands.push_back(path);
        for (const Statement& inner : ReadStatements(job, path, statement.where)) Read(inner);
    }

    void ReadVoice(const Statement& statement) {
        if (outline.FindVoice(statement.words[1]) < 0) outline.voices.push_back({.name = statement.words[1]});
        Voice& voice = outline.voices[outline.FindVoice(statement.words[1])];
        for (size_t i = 2; i < statement.words.size(); i += 2) {
            const std::string& name = statement.words[i];
            const std::string value = i + 1 < statement.words.size() ? statement.words[i + 1] : "";
            if (name == "program" || name == "kit")
                voice.program = Whole(statement, value, 0, 127);
            else if (name == "drum")
                voice.drumKey = Whole(statement, value, 0, 127);
            else if (name == "octave")
                voice.octave = Whole(statement, value, 1, 7);
            else if (name == "level")
                voice.level = Number(statement, value, -40, 12);
            else if (name == "pan")
                voice.pan = Whole(statement, value, -100, 100);
            else if (name == "reverb")
                voice.reverb = Whole(statement, value, 0, 100);
            else
                job.Fail(statement.where, "a voice has no \"" + name + "\"");
        }
    }

    void ReadForm(const Statement& statement) {
        manuscript.formWrittenAt = statement.where;
        for (size_t i = 1; i < statement.words.size(); ++i) {
            std::vector<std::string> halves = Split(statement.words[i], ':');
            halves.resize(2);
            const int firstBar = outline.sections.empty() ? 0 : outline.Bars();
            outline.sections.push_back(
                {halves[0], Role(statement, halves[0]), firstBar, Whole(statement, halves[1], 1, 64)});
        }
    }

    void ReadChords(const Statement& statement) {
        std::vector<Chord> chords;
        for (size_t i = 2; i < statement.words.size(); ++i) {
            const std::optional<Chord> chord = ParseChord(statement.words[i], manuscript.key);
            if (!chord) job.Fail(statement.where, "\"" + statement.words[i] + "\" is no chord");
            chords.push_back(chord.value_or(Chord{}));
        }
        for (const std::string& name : SectionNames(statement)) manuscript.chords[name] = chords;
    }

    void ReadLine(const Statement& statement) {
        std::string text;
        for (size_t i = 3; i < statement.words.size(); ++i) text += statement.words[i];
        const std::optional<Pattern> pattern = ParsePattern(job, text, statement.where);
        if (!pattern) return;

        using enum Line::Placement;
        const std::string& keyword = statement.words[0];
        const Line::Placement placement = keyword == "open" ? AtStart : keyword == "close" ? AtEnd : Repeated;
        manuscript.lines.push_back(
            {placement, SectionNames(statement), Split(statement.words[2], ','), *pattern, statement.where});
    }

    Job& job;
    Manuscript& manuscript;
    Score& outline;
    std::vector<std::string> bands;
};

}  // namespace

Manuscript ReadManuscript(Job& job, const std::string& path) {
    Manuscript manuscript;
    Reader reader(job, manuscript);
    for (const Statement& statement : ReadStatements(job, path)) reader.Read(statement);
    if (manuscript.outline.tempo == 0 || manuscript.outline.sections.empty()) {
        job.Fail({path}, "a score needs a tempo and a form");
    }
    return manuscript;
}

std::string RoleNameOf(const std::string& sectionName) {
    return sectionName.substr(0, sectionName.find_first_of("0123456789"));
}

}  // namespace baker
