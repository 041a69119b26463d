#include "baker/moves/choreography.h"

#include <algorithm>
#include <random>

#include "baker/markup/markup.h"

namespace baker {
namespace {

constexpr char kRepertoire[] = "moves/repertoire.xml";

// In the order of `SectionRole`.
constexpr std::string_view kRoleNames[] = {"intro", "verse", "build", "chorus", "bridge", "outro", "ending"};

/// The standard shuffle differs from one library to the next, and the data must not.
void Shuffle(Routine& phrases, const std::string& seedText) {
    std::seed_seq seed(seedText.begin(), seedText.end());
    std::mt19937 random(seed);
    for (size_t left = phrases.size(); left > 1; --left) std::swap(phrases[left - 1], phrases[random() % left]);
}

std::optional<Routine> ReadChoices(Job& job, const MoveBook& book, const Element& repertoire, std::string_view role) {
    const auto entry = std::ranges::find(repertoire.children, role, &Element::name);
    if (entry != repertoire.children.end()) return book.ReadRoutine(job, entry->Require(job, "moves"), entry->where);
    job.Fail(repertoire.where, "there are no moves for the " + std::string(role));
    return {};
}

}  // namespace

std::optional<Routine> ChoreographSong(Job& job, const MoveBook& book, const Score& score, std::string_view song) {
    const std::optional<Element> repertoire = LoadMarkup(job, kRepertoire);
    if (!repertoire) return {};

    Routine dance;
    std::map<SectionRole, int> timesPlayed;
    for (const Section& section : score.sections) {
        const std::string_view role = kRoleNames[static_cast<size_t>(section.role)];
        std::optional<Routine> choices = ReadChoices(job, book, *repertoire, role);
        if (!choices) return {};
        Shuffle(*choices, std::string(song).append(role));

        const bool otherSide = timesPlayed[section.role]++ % 2 == 1;
        auto beatsLeft = static_cast<float>(section.bars * kBeatsPerBar);
        for (size_t i = 0; beatsLeft > 0; ++i) {
            const auto& [move, beats] = (*choices)[i % choices->size()];
            dance.push_back({otherSide ? move.Mirrored() : move, std::min(beats, beatsLeft)});
            beatsLeft -= beats;
        }
    }
    dance.back().beats += static_cast<float>(score.Seconds() / score.SecondsPerBeat()) - BeatsOf(dance);
    return dance;
}

}  // namespace baker
