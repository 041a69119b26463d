#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/foundation/singleton.h"
#include "engine/foundation/string.h"
#include "game/services/engine_names.h"
#include "game/services/rules/game_types.h"

namespace tavrolo {

/// The rows of the leaderboards overlay. This platform has no online service, so every board shows the same made-up
/// rows, among which the player's own results of this run take their places. Each song has a board for controllers
/// and one for dance mats, and an overall pair follows. Nothing of it is saved.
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

    /// One result of a dance, for one board.
    struct Result {
        int board;
        int score;
    };

    Leaderboards();

    /// The board that `GetEntry` reads, until another is selected. One outside the boards shows only made-up rows.
    void SelectBoard(int board) { selectedBoard = board; }
    /// The selected board's row of this index, empty beyond the last. With `ownEntry`, index 0 is the player's own
    /// row, ranked among the others, and empty until the player has a result on the board.
    std::optional<Row> GetEntry(int index, bool ownEntry = false) const;
    static void SetRowName(Row& row, const String& name) { row.name = name.Left(kMaxNameLength); }

    /// Hands in one dance's results under the player's name. A board keeps the player's best; one outside the boards
    /// is passed over.
    void WriteResults(const String& player, std::span<const Result> results);

    static int GetBoardIndex(int song, bool controller) { return 2 * song + (controller ? 0 : 1); }
    static int GetOverallBoardIndex(bool controller) { return GetBoardIndex(kMaxSongs, controller); }
    static Board DecodeBoard(int board) { return {board / 2 == kMaxSongs ? kOverall : board / 2, board % 2 == 0}; }

private:
    /// Where the player's row of the board stands among the made-up ones: behind those of at least its score.
    std::optional<int> GetOwnPlace(int board) const;

    std::array<Row, kRowCount> rows;
    std::array<std::optional<Row>, kBoardCount> ownRows;
    int selectedBoard = 0;
};

}  // namespace tavrolo
