#include "sinew/codec/symbol_ranks.h"

#include <algorithm>

namespace sinew {

SymbolRanks::SymbolRanks(uint32_t symbolCount, uint32_t escapeCount, ModelMemory* memory)
    : entries(ModelAllocator<Entry>(memory)),
      rankOfSymbol(ModelAllocator<uint16_t>(memory)),
      symbolCount(symbolCount),
      total(escapeCount) {
    if (memory) {
        entries.reserve(symbolCount + 1);
        rankOfSymbol.reserve(symbolCount);
    }
    entries.push_back({kEscape, escapeCount});
}

uint32_t SymbolRanks::Add(uint32_t symbol) {
    if (symbol >= rankOfSymbol.size()) rankOfSymbol.resize(symbol + 1);
    entries.emplace_back();
    Place(RankCount(), {symbol, 0});
    peakRankCount = std::max(peakRankCount, RankCount());
    return RankCount();
}

void SymbolRanks::Remove(uint32_t rank) {
    const Entry removed = entries[rank];
    Place(rank, entries.back());
    entries.pop_back();
    rankOfSymbol[removed.symbol] = kEscape;
    total -= removed.count;
}

void SymbolRanks::Halve() {
    for (uint32_t rank = 1; rank <= RankCount();) {
        if (Count(rank) < 2) {
            Remove(rank);
        } else {
            ++rank;
        }
    }
    total = 0;
    for (Entry& entry : entries) {
        entry.count /= 2;
        total += entry.count;
    }
    if (!IsFull() && Count(kEscape) == 0) AddCount(kEscape, 1);
}

void SymbolRanks::MoveMostFrequentTo(uint32_t rank) {
    uint32_t best = 1;
    for (uint32_t other = 2; other <= RankCount(); ++other) {
        if (Count(other) > Count(best)) best = other;
    }
    const Entry displaced = entries[rank];
    Place(rank, entries[best]);
    Place(best, displaced);
}

void SymbolRanks::Place(uint32_t rank, Entry entry) {
    entries[rank] = entry;
    rankOfSymbol[entry.symbol] = static_cast<uint16_t>(rank);
}

}  // namespace sinew
