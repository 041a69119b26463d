#include "baker/charts/gestures.h"

#include <algorithm>

#include "baker/charts/rhythm.h"

namespace baker {
namespace {

// Each from easy to hard. The hip shake is left out: the game never recognises it.
constexpr std::string_view kCalmMoves[] = {
    "MiddleLeftRightGesture", "UpDownGesture",  "BottomLeftRightGesture", "BackForthGesture",  "MiddleSpinGesture",
    "SwingDownGesture",       "ConductGesture", "TwistGesture",           "BottomSpinGesture", "AssClapGesture",
};
constexpr std::string_view kBigMoves[] = {
    "ClapGesture",           "TopLeftRightGesture", "TopWaveGesture", "StraightVerticalGesture", "TopSpinGesture",
    "WindshieldWipeGesture", "AirGuitarGesture",    "QuorvelGesture", "PirouetteGesture",
};

constexpr int kBarsPerMove = 4;
constexpr int kFirstRepertoire = 3;

}  // namespace

std::vector<GestureCue> ChooseGestures(const Score& score, int songNumber) {
    std::vector<GestureCue> cues;
    for (const Section& section : score.sections) {
        if (section.role == SectionRole::Ending) continue;
        const bool big = section.role == SectionRole::Chorus || section.role == SectionRole::Outro;
        const auto moves = big ? std::span<const std::string_view>(kBigMoves) : kCalmMoves;
        const int known = std::min(kFirstRepertoire + songNumber / 2, static_cast<int>(moves.size()));

        for (int bar = 0; bar < section.bars; bar += kBarsPerMove) {
            const int first = std::max(section.firstBar + bar, kLeadInBars) * kTicksPerBar;
            // A beat's rest lets one move be judged before the next begins.
            const int end =
                std::min(section.FirstTick() + (bar + kBarsPerMove) * kTicksPerBar, section.EndTick()) - kTicksPerBeat;
            if (end <= first) continue;
            const int choice = songNumber * 3 + static_cast<int>(section.role) * 2 + bar / kBarsPerMove;
            cues.push_back({score.SecondsAt(first), score.SecondsAt(end - first), moves[choice % known]});
        }
    }
    return cues;
}

}  // namespace baker
