#include "game/frontend/leaderboards/leaderboard_table.h"

namespace tavrolo {
namespace {

struct Column {
    float x, width;
    HorizontalAlign align = HorizontalAlign::Center;
};

constexpr Column kRankColumn{0, 100, HorizontalAlign::Left};
constexpr Column kNameColumn{100, 370};
constexpr float kScoreX = 470;
constexpr float kDigitWidth = 14;
constexpr float kRowHeight = 27.5f;
constexpr float kGapBelowHeader = 5;

constexpr int kRankText = 29020;
constexpr int kNameText = 29021;
constexpr int kScoreText = 29022;

}  // namespace

void LeaderboardTable::Build(Menu& menu, MenuItem* parent) {
    const auto addCell = [&](const std::string& name, int row, const Column& column) {
        MenuText* cell = menu.Add<MenuText>("Table/" + name, parent, false);
        const float y = static_cast<float>(row) * kRowHeight + (row > 0 ? kGapBelowHeader : 0);
        cell->SetArea(VRect(column.x, y, column.width, kRowHeight));
        cell->SetHorizontalAlign(column.align);
        cell->SetFontScale(VPoint(0.9f, 0.9f));
        return cell;
    };

    addCell("Rank", 0, kRankColumn)->SetTextId(kRankText);
    addCell("GameTag", 0, kNameColumn)->SetTextId(kNameText);
    addCell("Score", 0, {kScoreX, kScoreDigits * kDigitWidth, HorizontalAlign::Right})->SetTextId(kScoreText);

    for (int number = 1; Row & row : rows) {
        const std::string suffix = std::to_string(number);
        row.rank = addCell("Rank" + suffix, number, kRankColumn);
        row.name = addCell("GameTag" + suffix, number, kNameColumn);
        for (int digit = 0; digit < kScoreDigits; ++digit) {
            const Column column{kScoreX + static_cast<float>(digit) * kDigitWidth, kDigitWidth};
            row.digits[digit] = addCell("Score" + suffix + "_" + std::to_string(digit), number, column);
        }
        ++number;
    }
}

void LeaderboardTable::Fill(const LeaderboardCursor& cursor) {
    Leaderboards& boards = Leaderboards::Instance();
    boards.SelectBoard(cursor.board);
    for (int index = cursor.GetFirstEntryOnPage(); const Row& row : rows) {
        const bool listed = index < cursor.GetEntryCount();
        const auto entry = listed ? boards.GetEntry(index, cursor.ShowsOwnEntry()) : std::nullopt;
        row.Show(entry ? &*entry : nullptr, index == cursor.entry);
        ++index;
    }
}

void LeaderboardTable::Row::Show(const Leaderboards::Row* entry, bool highlighted) const {
    const auto write = [&](MenuText* cell, const std::string& text) {
        const char* color = highlighted ? "[color 255 120 0]" : "[color 255 255 255]";
        cell->SetText(text.empty() ? "" : color + text + "[/color]");
    };

    write(rank, entry ? std::to_string(entry->rank) : "");
    write(name, entry ? entry->name : "");

    std::string score = entry && entry->score >= 0 ? std::to_string(entry->score) : "";
    for (auto cell = digits.rbegin(); cell != digits.rend(); ++cell) {
        write(*cell, score.empty() ? "" : score.substr(score.size() - 1));
        if (!score.empty()) score.pop_back();
    }
}

}  // namespace tavrolo
