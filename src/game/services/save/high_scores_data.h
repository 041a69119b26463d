#pragma once

#include <array>
#include <cstdint>

#include "engine/foundation/non_copyable.h"
#include "engine/foundation/string.h"
#include "game/services/engine_names.h"
#include "game/services/rules/game_types.h"

namespace tavrolo {

class SaveStream;

/// The ten best results of one game mode for each song and control category. A song or category that is not ranked has
/// a table that stays empty.
class HighScoresData : NonCopyable {
public:
    static constexpr int kEntryCount = 10;

    struct Entry {
        String name = "----";
        uint32_t score = 0;
    };

    /// The highest first.
    using Table = std::array<Entry, kEntryCount>;

    void ResetAll() { tables.fill({}); }

    const Table& GetTable(ControlCategory category, int song) const;

    /// True only for a score above the last one.
    bool IsNewHighScore(ControlCategory category, int song, uint32_t score) const;
    /// Goes in above equal scores, so one that equals the last replaces it.
    void Insert(ControlCategory category, int song, uint32_t score, const String& name);

    void Serialize(SaveStream& stream);

private:
    static int TableNumber(ControlCategory category, int song) {
        return static_cast<int>(category) + kRankedCategoryCount * song;
    }
    static void SerializeEntry(SaveStream& stream, Entry& entry);

    std::array<Table, kMaxSongs * kRankedCategoryCount> tables;
    const Table emptyTable;
};

}  // namespace tavrolo
