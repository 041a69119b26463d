#pragma once

#include "game/frontend/leaderboards/leaderboard_cursor.h"
#include "game/menu/items/menu_text.h"
#include "game/menu/menu.h"

namespace tavrolo {

/// The cells of a leaderboard page: a header, and rows of rank, name and score. Each digit of a score has a cell to
/// itself, so that they line up. The menu owns the cells.
class LeaderboardTable {
public:
    void Build(Menu& menu, MenuItem* parent);
    void Fill(const LeaderboardCursor& cursor);

private:
    static constexpr int kScoreDigits = 7;

    struct Row {
        MenuText* rank = nullptr;
        MenuText* name = nullptr;
        std::array<MenuText*, kScoreDigits> digits{};

        void Show(const Leaderboards::Row* entry, bool highlighted) const;
    };

    std::array<Row, LeaderboardCursor::kRowsOnPage> rows;
};

}  // namespace tavrolo
