#include "game/tools/teststates/debug_menu_options.h"

#include "game/services/song/song_list.h"

namespace tavrolo {
namespace {

constexpr const char* kLevels[] = {"TestLevel", "HS1", "HS2", "HS3", "AS3", "TS3", "TR3", "ST3", "TU3"};
constexpr unsigned kFirstLevel = 1;
constexpr const char* kFallbackSong = "watchherdance.wav";
constexpr const char* kBalanceBoard = "BalanceBoard";
constexpr const char* kControls[] = {"Gesture", "DanceMat", "Controller"};
// Counted with the board, when there is one: a dance mat with it, else the controller.
constexpr unsigned kFirstControl = 2;

}  // namespace

unsigned StepIndex(unsigned index, unsigned count, int step) {
    if (count == 0) return 0;
    return (index + count + static_cast<unsigned>(step)) % count;
}

void DebugMenuOption::Step(int step) {
    selected = StepIndex(selected, static_cast<unsigned>(values.size()), step);
}

std::vector<DebugMenuOption> BuildDebugMenuOptions(bool balanceBoardAvailable) {
    DebugMenuOption level{"Level", kFirstLevel, {std::begin(kLevels), std::end(kLevels)}};

    DebugMenuOption song{"Song", 0, {}};
    const SongList& songs = SongList::Instance();
    for (int i = 0; i < songs.GetSongCount(); ++i) song.values.push_back(songs.GetSongName(i));
    if (song.values.empty()) song.values.emplace_back(kFallbackSong);

    DebugMenuOption control{"Control", kFirstControl, {}};
    if (balanceBoardAvailable) control.values.emplace_back(kBalanceBoard);
    control.values.insert(control.values.end(), std::begin(kControls), std::end(kControls));

    return {std::move(level), std::move(song), std::move(control)};
}

}  // namespace tavrolo
