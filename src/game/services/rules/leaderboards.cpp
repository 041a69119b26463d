#include "game/services/rules/leaderboards.h"

#include <algorithm>

#include "engine/foundation/random.h"

namespace tavrolo {

Leaderboards::Leaderboards() {
    constexpr std::array kNames = {"King of the Stage", "Neon Heron", "No one dance forever"};
    constexpr int kPointsPerRank = 50;
    for (int i = 0; i < kRowCount; ++i) {
        rows[i].rank = i + 1;
        SetRowName(rows[i], kNames[RandomGenerator::NextIntRange(0, kNames.size())]);
        rows[i].score = (kRowCount - i) * kPointsPerRank + RandomGenerator::NextIntRange(0, kPointsPerRank - 1);
    }
}

std::optional<int> Leaderboards::GetOwnPlace(int board) const {
    if (board < 0 || board >= kBoardCount || !ownRows[board]) return std::nullopt;
    const int score = ownRows[board]->score;
    return static_cast<int>(std::ranges::count_if(rows, [&](const Row& row) { return row.score >= score; }));
}

std::optional<Leaderboards::Row> Leaderboards::GetEntry(int index, bool ownEntry) const {
    const int board = selectedBoard;
    const std::optional<int> own = GetOwnPlace(board);
    if (ownEntry) {
        if (index != 0 || !own) return std::nullopt;
        Row row = *ownRows[board];
        row.rank = *own + 1;
        return row;
    }
    if (index < 0 || index >= kRowCount) return std::nullopt;

    // The player's row pushes the made-up ones below it down by one, and the last of them off the board.
    Row row = !own || index < *own ? rows[index] : index == *own ? *ownRows[board] : rows[index - 1];
    row.rank = index + 1;
    return row;
}

void Leaderboards::WriteResults(const String& player, std::span<const Result> results) {
    for (const auto& [board, score] : results) {
        if (board < 0 || board >= kBoardCount) continue;
        std::optional<Row>& own = ownRows[board];
        if (own && own->score >= score) continue;
        own.emplace(Row{.score = score});
        SetRowName(*own, player);
    }
}

}  // namespace tavrolo
