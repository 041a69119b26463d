#pragma once

#include <cstdint>

#include "sinew/codec/model_memory.h"

namespace sinew {

/// What an adaptive model answers when it has coded an escape: the caller codes the symbol itself.
inline constexpr uint32_t kEscapedSymbol = 0x20000;

/// The bookkeeping that both adaptive models share. A symbol gets a rank when it is first seen; rank 0 is the escape
/// that introduces one. On the heap the tables grow with the symbols seen, not with the alphabet; in model memory,
/// which cannot grow, they take room for the whole alphabet at once.
class SymbolRanks {
public:
    static constexpr uint32_t kEscape = 0;

    SymbolRanks(uint32_t symbolCount, uint32_t escapeCount, ModelMemory* memory = nullptr);

    /// What the tables take from model memory.
    static constexpr size_t Room(uint32_t symbolCount) {
        return ModelMemory::RoomFor(sizeof(Entry) * (symbolCount + 1)) +
               ModelMemory::RoomFor(sizeof(uint16_t) * symbolCount);
    }

    /// Ranks other than the escape: now, and the most there ever were.
    uint32_t RankCount() const { return static_cast<uint32_t>(entries.size()) - 1; }
    uint32_t PeakRankCount() const { return peakRankCount; }
    bool IsFull() const { return RankCount() >= symbolCount; }

    /// Always the sum of the counts.
    uint32_t Total() const { return total; }
    uint32_t Count(uint32_t rank) const { return entries[rank].count; }
    uint32_t Symbol(uint32_t rank) const { return entries[rank].symbol; }
    uint32_t Rank(uint32_t symbol) const { return symbol < rankOfSymbol.size() ? rankOfSymbol[symbol] : kEscape; }

    void AddCount(uint32_t rank, int32_t amount) {
        entries[rank].count += amount;
        total += amount;
    }

    /// Gives the symbol the next rank, with a count of zero.
    uint32_t Add(uint32_t symbol);

    /// The last rank takes the removed one's place.
    void Remove(uint32_t rank);

    /// Ages the statistics: halves the counts and forgets symbols that fall to zero. The escape keeps a count of at
    /// least one while any symbol is without a rank.
    void Halve();

    /// Swaps the most frequent symbol into the given rank. There must be one.
    void MoveMostFrequentTo(uint32_t rank);

private:
    struct Entry {
        uint32_t symbol;
        uint32_t count;
    };

    void Place(uint32_t rank, Entry entry);

    ModelVector<Entry> entries;
    ModelVector<uint16_t> rankOfSymbol;  // Both models rescale long before a rank outgrows 16 bits.
    uint32_t symbolCount;
    uint32_t total;
    uint32_t peakRankCount = 0;
};

}  // namespace sinew
