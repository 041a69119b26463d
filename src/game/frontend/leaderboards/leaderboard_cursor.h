#pragma once

#include <algorithm>

#include "game/services/rules/leaderboards.h"

namespace tavrolo {

/// Where the player is in the leaderboards: on which board, with which filter, and at which entry.
struct LeaderboardCursor {
    static constexpr int kRowsOnPage = 8;
    static constexpr int kFilterCount = 3;

    bool ShowsOwnEntry() const { return filter == kFilterCount - 1; }
    int GetEntryCount() const { return ShowsOwnEntry() ? 1 : Leaderboards::kRowCount; }
    int GetFirstEntryOnPage() const { return entry / kRowsOnPage * kRowsOnPage; }

    /// Between the controller's board and the dance mat's.
    void ChangeView() { *this = {board ^ 1, filter}; }
    void ChangeFilter() { *this = {board, (filter + 1) % kFilterCount}; }
    void ViewLeft() { *this = {(board + Leaderboards::kBoardCount - 2) % Leaderboards::kBoardCount, filter}; }
    void ViewRight() { *this = {(board + 2) % Leaderboards::kBoardCount, filter}; }

    void RowUp() { entry = std::max(entry - 1, 0); }
    void RowDown() { entry = std::min(entry + 1, GetEntryCount() - 1); }

    /// Both land on the nearest entry of the other page.
    void PreviousPage() {
        if (GetFirstEntryOnPage() > 0) entry = GetFirstEntryOnPage() - 1;
    }
    void NextPage() {
        if (GetFirstEntryOnPage() + kRowsOnPage < GetEntryCount()) entry = GetFirstEntryOnPage() + kRowsOnPage;
    }

    int board = 0;
    int filter = 0;
    int entry = 0;
};

}  // namespace tavrolo
