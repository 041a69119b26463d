#pragma once

#include <array>
#include <optional>

#include "sinew/codec/arithmetic_coder.h"
#include "sinew/codec/symbol_ranks.h"

namespace sinew {

/// The adaptive model of the arithmetic coder: exact counts, summed in 16 buckets so that finding a symbol's share
/// scans one bucket only. One class serves both directions; give both ends the same alphabet size.
class RankModel {
public:
    /// Without model memory the model lives on the library's heap.
    explicit RankModel(uint32_t symbolCount, ModelMemory* memory = nullptr);

    /// What a model over this alphabet takes from model memory.
    static constexpr size_t RankModelSize(uint32_t symbolCount) { return SymbolRanks::Room(symbolCount); }

    /// Returns the symbol, or `kEscapedSymbol` when it is new and the caller has to code it by other means.
    uint32_t RankModelEncode(ArithEncoder& encoder, uint32_t symbol);

    /// Nothing after an escape: the caller reads the symbol by those other means and hands it to `Introduce`.
    std::optional<uint32_t> RankModelDecode(ArithDecoder& decoder);
    void Introduce(uint32_t symbol);

    /// The same, with a new symbol coded as one of `escapeRange` equally likely values.
    void EncodeSymbol(ArithEncoder& encoder, uint32_t symbol, uint32_t escapeRange);
    uint32_t DecodeSymbol(ArithDecoder& decoder, uint32_t escapeRange);

    /// The symbol's probability, negated, for rate estimates.
    float RankModelCost(uint32_t symbol, uint32_t escapeRange) const;

    uint32_t PeakRankCount() const { return ranks.PeakRankCount(); }

private:
    static constexpr uint32_t kBucketCount = 16;
    static constexpr uint32_t kLastBucket = kBucketCount - 1;
    static constexpr uint32_t kMaxTotal = 0x3FFF;

    uint32_t BucketOf(uint32_t rank) const { return rank < bucketLimit ? rank >> bucketShift : kLastBucket; }
    uint32_t FirstRankOf(uint32_t bucket) const { return bucket < kLastBucket ? bucket << bucketShift : bucketLimit; }
    uint32_t StartOf(uint32_t bucket) const { return bucket > 0 ? bucketEnds[bucket - 1] : 0; }

    void AddCount(uint32_t rank, int32_t amount);
    void ChooseBuckets(uint32_t rankCount);
    void SumBuckets();
    void RescaleIfDue();

    SymbolRanks ranks;
    std::array<uint16_t, kBucketCount> bucketEnds{};  // Cumulative counts.
    uint32_t bucketShift = 0;
    uint32_t bucketLimit = 0;  // Ranks from here on share the last bucket.
};

}  // namespace sinew
