#include "game/services/save/high_scores_data.h"

#include <algorithm>

#include "game/services/save/save_stream.h"

namespace tavrolo {

const HighScoresData::Table& HighScoresData::GetTable(ControlCategory category, int song) const {
    return IsRanked(song, category) ? tables[TableNumber(category, song)] : emptyTable;
}

bool HighScoresData::IsNewHighScore(ControlCategory category, int song, uint32_t score) const {
    return IsRanked(song, category) && score > GetTable(category, song).back().score;
}

void HighScoresData::Insert(ControlCategory category, int song, uint32_t score, const String& name) {
    if (!IsRanked(song, category)) return;
    Table& table = tables[TableNumber(category, song)];
    const auto rank =
        std::find_if(table.begin(), table.end(), [score](const Entry& entry) { return entry.score <= score; });
    if (rank == table.end()) return;
    table.back() = {name, score};
    std::rotate(rank, table.end() - 1, table.end());
}

void HighScoresData::Serialize(SaveStream& stream) {
    for (Table& table : tables) {
        for (Entry& entry : table) SerializeEntry(stream, entry);
    }
}

void HighScoresData::SerializeEntry(SaveStream& stream, Entry& entry) {
    stream.SerializeString(entry.name);
    stream.SerializeU32(entry.score);
}

}  // namespace tavrolo
