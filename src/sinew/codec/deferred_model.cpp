#include "sinew/codec/deferred_model.h"

namespace sinew {

// The highest rescale limit keeps the total below the table's at every rebuild, so no count is rounded to nothing.
DeferredModel::DeferredModel(uint32_t rankCapacity, uint32_t symbolCount, ModelMemory* memory)
    : ranks(symbolCount, kFirstEscapeCount, memory),
      table(ModelAllocator<uint16_t>(memory)),
      rescaleLimit(std::clamp(32 * rankCapacity, 256u, 15160u)),
      maxPeriod(2 * rankCapacity < 128 ? 128 : std::min(2 * rankCapacity, rescaleLimit / 2 - 32)) {
    if (memory) table.reserve(symbolCount + 2);
    table.assign({0, kTableTotal});  // The escape has the whole range.
}

uint32_t DeferredModel::DeferredModelEncode(RangeEncoder& encoder, uint32_t symbol) {
    if (ranks.Total() >= nextRebuild) Rebuild();
    const uint32_t rank = ranks.Rank(symbol);
    const uint32_t coded = rank > TableRanks() ? SymbolRanks::kEscape : rank;
    encoder.RangeEncodeShift(table[coded], table[coded + 1] - table[coded], kTableBits, kTableTotal);
    ranks.AddCount(coded, 1);
    if (coded != SymbolRanks::kEscape) return symbol;

    const bool isPending = rank != SymbolRanks::kEscape;
    if (PendingRanks() > 0) encoder.RangeEncodeBit(isPending);
    if (!isPending) {
        Introduce(symbol);
        return kEscapedSymbol;
    }
    encoder.RangeEncodeUniform(rank - TableRanks() - 1, PendingRanks());
    ranks.AddCount(rank, kEscapedWeight);
    return symbol;
}

std::optional<uint32_t> DeferredModel::DeferredModelDecode(RangeDecoder& decoder) {
    if (ranks.Total() >= nextRebuild) Rebuild();
    const uint32_t count = decoder.RangeDecodeFrequencyShift(kTableBits, kTableTotal);
    // A search without branches: the outcome of each step is as good as random.
    uint32_t rank = 0;
    for (uint32_t left = TableRanks() + 1; left > 1; left -= left / 2) {
        rank += table[rank + left / 2] <= count ? left / 2 : 0;
    }
    decoder.RangeDecodeUpdate(table[rank], table[rank + 1] - table[rank], kTableTotal);
    ranks.AddCount(rank, 1);
    if (rank != SymbolRanks::kEscape) return ranks.Symbol(rank);

    if (PendingRanks() == 0 || !decoder.RangeDecodeBit()) return std::nullopt;
    rank = TableRanks() + 1 + decoder.RangeDecodeUniform(PendingRanks());
    ranks.AddCount(rank, kEscapedWeight);
    return ranks.Symbol(rank);
}

void DeferredModel::Introduce(uint32_t symbol) {
    if (ranks.IsFull()) return;  // Only a damaged stream brings more symbols than the alphabet has.
    ranks.AddCount(ranks.Add(symbol), kEscapedWeight);
    if (ranks.IsFull()) ranks.AddCount(SymbolRanks::kEscape, -static_cast<int32_t>(ranks.Count(SymbolRanks::kEscape)));
}

void DeferredModel::EncodeSymbol(RangeEncoder& encoder, uint32_t symbol, uint32_t escapeRange) {
    if (DeferredModelEncode(encoder, symbol) == kEscapedSymbol) encoder.RangeEncodeUniform(symbol, escapeRange);
}

uint32_t DeferredModel::DecodeSymbol(RangeDecoder& decoder, uint32_t escapeRange) {
    if (const auto known = DeferredModelDecode(decoder)) return *known;
    const uint32_t symbol = decoder.RangeDecodeUniform(escapeRange);
    Introduce(symbol);
    return symbol;
}

void DeferredModel::DeferredModelAddCount(uint32_t symbol, int32_t amount) {
    uint32_t rank = ranks.Rank(symbol);
    if (rank == SymbolRanks::kEscape) rank = ranks.Add(symbol);
    ranks.AddCount(rank, amount);
    if (ranks.Count(rank) == 0) ranks.Remove(rank);
}

void DeferredModel::Rebuild() {
    if (nextRebuild >= rescaleLimit) {
        ranks.Halve();
        // The last share also gets what rounding leaves over.
        if (ranks.RankCount() > 0) ranks.MoveMostFrequentTo(ranks.RankCount());
    }

    constexpr int kFractionBits = 3;
    const uint32_t scale = (kTableTotal << kFractionBits) / ranks.Total();
    table.resize(ranks.RankCount() + 2);
    for (uint32_t rank = 0; rank < ranks.RankCount(); ++rank) {
        table[rank + 1] = static_cast<uint16_t>(table[rank] + (ranks.Count(rank) * scale >> kFractionBits));
    }
    table.back() = kTableTotal;

    const bool doubles = 2 * period <= maxPeriod;
    if (doubles) period *= 2;
    nextRebuild = ranks.Total() + (doubles ? period : maxPeriod);
}

}  // namespace sinew
