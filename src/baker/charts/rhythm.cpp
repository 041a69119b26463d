#include "baker/charts/rhythm.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace baker {
namespace {

using Sound = Accent::Sound;

constexpr double kEasiestPerSecond = 0.7;
constexpr double kHardestPerSecond = 3.1;

// The difficulties from which each is asked for.
constexpr double kOffbeatsFrom = 0.1;
constexpr double kBothSidesFrom = 0.25;
constexpr double kSixteenthsFrom = 0.45;

constexpr int kPhraseTicks = 2 * kTicksPerBar;
constexpr int kEighth = 2;
constexpr int kShortestHeldNote = 6;

/// How busy each `SectionRole` is.
constexpr double kActivity[] = {0.6, 0.9, 1, 1.2, 0.6, 0.9, 1};

/// What begins on one tick.
struct Moment {
    /// 0 if nothing that a player could follow does.
    double prominence = 0;
    Sound sound = Sound::Other;
    int melodyTicks = 0;
    bool crash = false;
};

struct Cue {
    std::string_view voice;
    double prominence;
    Sound sound;
};

constexpr Cue kCues[] = {
    {"hook", 5, Sound::Level},    {"tune", 5, Sound::Level},  {"kick", 2, Sound::Kick},    {"snare", 2, Sound::Snare},
    {"clap", 1, Sound::Snare},    {"bass", 1, Sound::Other},  {"keys", 0.5, Sound::Other}, {"hat", 0.25, Sound::Other},
    {"open", 0.25, Sound::Other}, {"crash", 3, Sound::Other},
};

Sound ContourOf(int semitones) {
    constexpr int kFifth = 7;
    if (std::abs(semitones) >= kFifth) return Sound::Leaping;
    return semitones > 0 ? Sound::Rising : semitones < 0 ? Sound::Falling : Sound::Level;
}

/// One moment for each tick of the section.
std::vector<Moment> Listen(const Score& score, const Section& section) {
    std::vector<Moment> moments(section.bars * kTicksPerBar);
    int lastKey = 0;
    for (const Note& note : score.notes) {
        if (note.tick < std::max(section.FirstTick(), kLeadInBars * kTicksPerBar)) continue;
        if (note.tick >= section.EndTick()) break;
        const auto cue = std::ranges::find(kCues, score.voices[note.voice].name, &Cue::voice);
        if (cue == std::end(kCues)) continue;

        Moment& moment = moments[note.tick - section.FirstTick()];
        moment.prominence += cue->prominence * note.velocity / 127;
        moment.crash |= cue->voice == "crash";
        if (cue->sound == Sound::Level) {
            moment.sound = ContourOf(lastKey ? note.key - lastKey : 0);
            moment.melodyTicks = note.ticks;
            moment.prominence += note.ticks >= kShortestHeldNote ? 3 : 0;
            lastKey = note.key;
        } else {
            moment.sound = std::min(moment.sound, cue->sound);
        }
    }
    return moments;
}

class Picker {
public:
    Picker(const Score& score, double difficulty)
        : difficulty(difficulty),
          grid(difficulty < kOffbeatsFrom                        ? kTicksPerBeat
               : difficulty < kSixteenthsFrom || score.swing > 0 ? kEighth
                                                                 : 1),
          gap(std::max(grid, kEighth)) {}

    /// Shares the accents out evenly among the section's phrases.
    std::vector<Accent> Pick(const Section& section, std::span<const Moment> moments, double perPhrase) const {
        std::vector<Accent> accents;
        for (int phrase = 0; phrase * kPhraseTicks < std::ssize(moments); ++phrase) {
            const size_t wanted =
                accents.size() + std::lround(perPhrase * (phrase + 1)) - std::lround(perPhrase * phrase);
            for (const int tick : Rank(moments, phrase * kPhraseTicks)) {
                if (accents.size() >= wanted) break;
                TryToAdd(accents, tick, moments);
            }
        }
        std::ranges::sort(accents, {}, &Accent::tick);
        for (Accent& accent : accents) accent.tick += section.FirstTick();
        return accents;
    }

private:
    /// The ticks of a phrase, the best first. Beginners are kept to the strong beats.
    std::vector<int> Rank(std::span<const Moment> moments, int first) const {
        std::vector<int> ticks;
        // The last sixteenth would crowd the next section's first beat.
        const int end = std::min(first + kPhraseTicks, static_cast<int>(moments.size()) - 1);
        for (int tick = first; tick < end; tick += grid) {
            if (moments[tick].prominence > 0) ticks.push_back(tick);
        }
        const auto merit = [&](int tick) {
            const int strength = (tick % 2 == 0) + (tick % 4 == 0) + (tick % 8 == 0) + (tick % kTicksPerBar == 0);
            return moments[tick].prominence + strength * std::lerp(2.0, 0.4, difficulty);
        };
        std::ranges::stable_sort(ticks, std::greater(), merit);
        return ticks;
    }

    void TryToAdd(std::vector<Accent>& accents, int tick, std::span<const Moment> moments) const {
        int room = static_cast<int>(moments.size()) - tick;
        for (const Accent& other : accents) {
            if (tick > other.tick - gap && tick < other.tick + other.heldTicks + gap) return;
            if (other.tick > tick) room = std::min(room, other.tick - tick);
        }
        const Moment& moment = moments[tick];
        const int held = std::min(moment.melodyTicks, room - gap);
        const bool holds = moment.melodyTicks >= kShortestHeldNote && held >= kTicksPerBeat;
        accents.push_back({tick, holds ? std::min(held, moment.melodyTicks - kEighth) : 0, moment.sound,
                           moment.crash && difficulty >= kBothSidesFrom});
    }

    double difficulty;
    /// Accents lie on multiples of `grid` ticks, and at least `gap` apart.
    int grid;
    int gap;
};

}  // namespace

Rhythm FindRhythm(const Score& score, double difficulty) {
    std::vector<std::vector<Moment>> moments;
    for (const Section& section : score.sections) moments.push_back(Listen(score, section));
    const Picker picker(score, difficulty);
    const double wanted = std::lerp(kEasiestPerSecond, kHardestPerSecond, difficulty) * score.Seconds();

    // Holds and thin passages leave room for fewer accents than are asked for, so ask for more until there are enough.
    Rhythm rhythm;
    size_t count = 0;
    for (double perPhrase = 1; perPhrase < kPhraseTicks && double(count) < wanted; perPhrase += 0.05) {
        rhythm.clear();
        count = 0;
        for (size_t i = 0; i < moments.size(); ++i) {
            const Section& section = score.sections[i];
            rhythm.push_back(picker.Pick(section, moments[i], perPhrase * kActivity[static_cast<int>(section.role)]));
            count += rhythm.back().size();
        }
    }
    return rhythm;
}

}  // namespace baker
