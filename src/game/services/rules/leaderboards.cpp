#include "game/services/rules/leaderboards.h"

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

const Leaderboards::Row* Leaderboards::GetEntry(int index, bool ownEntry) const {
    return !ownEntry && index >= 0 && index < kRowCount ? &rows[index] : nullptr;
}

}  // namespace tavrolo
