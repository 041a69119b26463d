#pragma once

#include "game/frontend/leaderboards/leaderboard_cursor.h"
#include "game/menu/items/menu_text.h"
#include "game/menu/menu.h"

namespace tavrolo {

/// The cells of a leaderboard page: a header, and rows of rank, name and score. Each digit of a score has a cell to
/// itself, so that they line up. The menu owns the cells; the overlay makes them and hands them over one by one.
class LeaderboardTable {
public:
    static constexpr int kRows = LeaderboardCursor::kRowsOnPage + 1;  // The header first.
    static constexpr int kColumns = 9;
    static constexpr int kFirstDigitColumn = 2;
    static constexpr int kScoreDigits = kColumns - kFirstDigitColumn;
    static constexpr float kDigitWidth = 14;
    static constexpr float kRowHeight = 27.5f;

    /// In the reference screen's units.
    static URect GetCellArea(int row, int column);
    static HorizontalAlign GetAlignment(int column);

    void SetCell(int row, int column, MenuText* cell) { cells[row][column] = cell; }
    MenuText* GetCell(int row, int column) const { return cells[row][column]; }

    void Fill(const LeaderboardCursor& cursor);

private:
    void ShowRow(int row, const Leaderboards::Row* entry, bool highlighted) const;

    std::array<std::array<MenuText*, kColumns>, kRows> cells{};
};

}  // namespace tavrolo
