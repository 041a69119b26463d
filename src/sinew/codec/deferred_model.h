#pragma once

#include <bit>
#include <optional>

#include "sinew/codec/range_coder.h"
#include "sinew/codec/symbol_ranks.h"

namespace sinew {

constexpr uint32_t BitLength(uint32_t value) {
    return static_cast<uint32_t>(std::bit_width(value));
}

/// The adaptive model of the range coder. Counts grow with every symbol, but the table of shares is summed only now
/// and then, and to a power of two, so that coding a symbol is a look-up and a shift. One class serves both directions.
class DeferredModel {
public:
    /// The rank capacity limits nothing; it sets the pace of adaptation, so both ends must give the same. Without
    /// model memory the model lives on the library's heap.
    DeferredModel(uint32_t rankCapacity, uint32_t symbolCount, ModelMemory* memory = nullptr);
    explicit DeferredModel(uint32_t symbolCount) : DeferredModel(symbolCount, symbolCount) {}

    /// What a model over this alphabet takes from model memory.
    static constexpr size_t DeferredModelSize(uint32_t symbolCount) {
        return SymbolRanks::Room(symbolCount) + ModelMemory::RoomFor(sizeof(uint16_t) * (symbolCount + 2));
    }

    /// Returns the symbol, or `kEscapedSymbol` when it is new and the caller has to code it by other means.
    uint32_t DeferredModelEncode(RangeEncoder& encoder, uint32_t symbol);

    /// Nothing for a new symbol: the caller reads it by those other means and hands it to `Introduce`.
    std::optional<uint32_t> DeferredModelDecode(RangeDecoder& decoder);
    void Introduce(uint32_t symbol);

    /// The same, with a new symbol coded as one of `escapeRange` equally likely values.
    void EncodeSymbol(RangeEncoder& encoder, uint32_t symbol, uint32_t escapeRange);
    uint32_t DecodeSymbol(RangeDecoder& decoder, uint32_t escapeRange);

    /// Counts a symbol without coding it, for estimates. Undo such calls in reverse order before coding again.
    void DeferredModelAddCount(uint32_t symbol, int32_t amount);

    /// One over the symbol's probability; its base-2 logarithm is the price in bits.
    float DeferredModelCost(uint32_t symbol, uint32_t escapeRange) const {
        const uint32_t rank = ranks.Rank(symbol);
        const float odds = static_cast<float>(ranks.Total()) / static_cast<float>(ranks.Count(rank));
        return rank == SymbolRanks::kEscape ? odds * static_cast<float>(escapeRange) : odds;
    }

    uint32_t PeakRankCount() const { return ranks.PeakRankCount(); }

private:
    static constexpr int kTableBits = 14;
    static constexpr uint32_t kTableTotal = 1 << kTableBits;
    static constexpr uint32_t kFirstPeriod = 4;
    static constexpr uint32_t kFirstEscapeCount = 4;
    static constexpr int32_t kEscapedWeight = 2;  // What a symbol gains for arriving through the escape.

    uint32_t TableRanks() const { return static_cast<uint32_t>(table.size()) - 2; }
    /// Ranks given out since the table was summed; they are reached through the escape.
    uint32_t PendingRanks() const { return ranks.RankCount() - TableRanks(); }
    void Rebuild();

    SymbolRanks ranks;
    ModelVector<uint16_t> table;  // Rank r has the share [table[r], table[r + 1]).
    uint32_t rescaleLimit;
    uint32_t maxPeriod;
    uint32_t period = kFirstPeriod;
    uint32_t nextRebuild = kFirstEscapeCount + kFirstPeriod;
};

}  // namespace sinew
