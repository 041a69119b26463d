#include "baker/score/pattern.h"

#include <string>

#include "baker/core/words.h"
#include "baker/score/harmony.h"
#include "baker/score/score.h"

namespace baker {
namespace {

constexpr int kLoud = 112;
constexpr int kPlain = 94;
constexpr int kSoft = 68;

/// One symbol with the marks around it.
struct Step {
    char symbol = '.';
    int shift = 0;
};

std::vector<Step> SplitSteps(std::string_view bar) {
    std::vector<Step> steps;
    int accidental = 0;
    for (const char c : bar) {
        if (c == '#' || c == 'b') {
            accidental += c == '#' ? 1 : -1;
        } else if ((c == '\'' || c == ',') && !steps.empty()) {
            steps.back().shift += c == '\'' ? kOctave : -kOctave;
        } else {
            steps.push_back({c, accidental});
            accidental = 0;
        }
    }
    return steps;
}

std::optional<Figure> ToFigure(const Step& step) {
    struct Family {
        std::string_view symbols;
        Figure::Kind kind;
        int velocity;
    };
    using enum Figure::Kind;
    static constexpr Family kFamilies[] = {
        {"1234567", ScaleDegree, kLoud},
        {"RTFS", ChordTone, kLoud},
        {"rtfs", ChordTone, kPlain},
        {"C", WholeChord, kLoud},
        {"c", WholeChord, kPlain},
        {"X", Hit, kLoud},
        {"x", Hit, kPlain},
        {"o", Hit, kSoft},
    };
    for (const Family& family : kFamilies) {
        const size_t index = family.symbols.find(step.symbol);
        if (index != std::string_view::npos) {
            return Figure{family.kind, static_cast<int>(index), step.shift, family.velocity};
        }
    }
    return std::nullopt;
}

/// Returns what is wrong with the bar, if anything.
std::string AppendBar(Pattern& pattern, const std::string& bar) {
    const std::vector<Step> steps = SplitSteps(bar);
    const int count = static_cast<int>(steps.size());
    if (count == 0 || kTicksPerBar % count != 0) return "has " + std::to_string(count) + " steps, not 1, 2, 4, 8 or 16";

    const int ticks = kTicksPerBar / count;
    for (const Step& step : steps) {
        if (step.symbol == '-') {
            Figure* last = pattern.figures.empty() ? nullptr : &pattern.figures.back();
            if (!last || last->tick + last->ticks != pattern.ticks) return "has a tie that follows no note";
            last->ticks += ticks;
        } else if (step.symbol != '.') {
            std::optional<Figure> figure = ToFigure(step);
            if (!figure) return std::string("has the unknown symbol ") + step.symbol;
            figure->tick = pattern.ticks;
            figure->ticks = ticks;
            pattern.figures.push_back(*figure);
        }
        pattern.ticks += ticks;
    }
    return {};
}

}  // namespace

std::optional<Pattern> ParsePattern(Job& job, std::string_view text, const Location& where) {
    Pattern pattern;
    bool sound = true;
    for (const std::string& bar : Split(text, '|')) {
        const std::string mistake = AppendBar(pattern, bar);
        if (!mistake.empty()) sound = job.Fail(where, "the bar \"" + bar + "\" " + mistake);
    }
    return sound ? std::optional(pattern) : std::nullopt;
}

}  // namespace baker
