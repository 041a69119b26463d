#include "game/frontend/leaderboards/leaderboard_table.h"

namespace tavrolo {
namespace {

struct Column {
    float x, width;
    HorizontalAlign align = HorizontalAlign::Center;
};

constexpr float kDigitWidth = LeaderboardTable::kDigitWidth;
constexpr Column kColumnsAcross[LeaderboardTable::kColumns] = {
    {0, 100, HorizontalAlign::Left},
    {100, 370},
    {470, kDigitWidth},
    {470 + kDigitWidth, kDigitWidth},
    {470 + 2 * kDigitWidth, kDigitWidth},
    {470 + 3 * kDigitWidth, kDigitWidth},
    {470 + 4 * kDigitWidth, kDigitWidth},
    {470 + 5 * kDigitWidth, kDigitWidth},
    {470 + 6 * kDigitWidth, kDigitWidth},
};
constexpr float kGapBelowHeader = 5;

}  // namespace

URect LeaderboardTable::GetCellArea(int row, int column) {
    const Column& across = kColumnsAcross[column];
    const float y = static_cast<float>(row) * kRowHeight + (row > 0 ? kGapBelowHeader : 0);
    return VRect(across.x, y, across.width, kRowHeight);
}

HorizontalAlign LeaderboardTable::GetAlignment(int column) {
    return kColumnsAcross[column].align;
}

void LeaderboardTable::Fill(const LeaderboardCursor& cursor) {
    Leaderboards& boards = Leaderboards::Instance();
    boards.SelectBoard(cursor.board);
    for (int row = 1, index = cursor.GetFirstEntryOnPage(); row < kRows; ++row, ++index) {
        const bool listed = index < cursor.GetEntryCount();
        const auto entry = listed ? boards.GetEntry(index, cursor.ShowsOwnEntry()) : std::nullopt;
        ShowRow(row, entry ? &*entry : nullptr, index == cursor.entry);
    }
}

void LeaderboardTable::ShowRow(int row, const Leaderboards::Row* entry, bool highlighted) const {
    const auto write = [&](int column, const std::string& text) {
        const char* color = highlighted ? "[color 255 120 0]" : "[color 255 255 255]";
        cells[row][column]->SetText(text.empty() ? "" : color + text + "[/color]");
    };

    write(0, entry ? std::to_string(entry->rank) : "");
    write(1, entry ? entry->name : "");

    // The last digit in the last column; digits that do not fit are dropped.
    std::string score = entry && entry->score >= 0 ? std::to_string(entry->score) : "";
    for (int column = kColumns - 1; column >= kFirstDigitColumn; --column) {
        write(column, score.empty() ? "" : score.substr(score.size() - 1));
        if (!score.empty()) score.pop_back();
    }
}

}  // namespace tavrolo
