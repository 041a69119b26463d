#pragma once

#include <array>

#include "engine/foundation/singleton.h"
#include "engine/foundation/string.h"
#include "game/services/engine_names.h"
#include "game/services/rules/game_types.h"

namespace tavrolo {

/// The rows of the leaderboards overlay. This platform has no online service, so every board shows the same made-up
/// ones. Each song has a board for controllers and one for dance mats, and an overall pair follows.
class Leaderboards : public Singleton<Leaderboards> {
public:
    static constexpr int kRowCount = 25;
    static constexpr int kBoardCount = 2 * (kMaxSongs + 1);
    static constexpr int kMaxNameLength = 12;
    /// In place of a song.
    static constexpr int kOverall = -1;

    struct Row {
        int rank = 0;
        int score = 0;
        String name;
    };

    struct Board {
        int song;
        bool controller;
    };

    Leaderboards();

    /// Null beyond the last row, and for the player's own entry, which only a service could give.
    const Row* GetEntry(int index, bool ownEntry = false) const;
    static void SetRowName(Row& row, const String& name) { row.name = name.Left(kMaxNameLength); }

    static int GetBoardIndex(int song, bool controller) { return 2 * song + (controller ? 0 : 1); }
    static int GetOverallBoardIndex(bool controller) { return GetBoardIndex(kMaxSongs, controller); }
    static Board DecodeBoard(int board) { return {board / 2 == kMaxSongs ? kOverall : board / 2, board % 2 == 0}; }

private:
    std::array<Row, kRowCount> rows;
};

}  // namespace tavrolo
