#include "sinew/codec/rank_model.h"

#include <algorithm>

namespace sinew {

RankModel::RankModel(uint32_t symbolCount, ModelMemory* memory) : ranks(symbolCount, 1, memory) {
    ChooseBuckets(symbolCount + 1);
    SumBuckets();
}

uint32_t RankModel::RankModelEncode(ArithEncoder& encoder, uint32_t symbol) {
    RescaleIfDue();
    const uint32_t rank = ranks.Rank(symbol);
    const uint32_t bucket = BucketOf(rank);
    uint32_t start = StartOf(bucket);
    for (uint32_t lower = FirstRankOf(bucket); lower < rank; ++lower) start += ranks.Count(lower);

    encoder.ArithEncode(start, ranks.Count(rank), ranks.Total());
    AddCount(rank, 1);
    if (rank != SymbolRanks::kEscape) return symbol;
    Introduce(symbol);
    return kEscapedSymbol;
}

std::optional<uint32_t> RankModel::RankModelDecode(ArithDecoder& decoder) {
    RescaleIfDue();
    const uint32_t count = decoder.ArithDecodeCount(ranks.Total());
    const auto bucket =
        static_cast<uint32_t>(std::upper_bound(bucketEnds.begin(), bucketEnds.end(), count) - bucketEnds.begin());
    uint32_t rank = FirstRankOf(bucket);
    uint32_t start = StartOf(bucket);
    while (start + ranks.Count(rank) <= count) start += ranks.Count(rank++);

    decoder.ArithDecodeUpdate(start, ranks.Count(rank), ranks.Total());
    AddCount(rank, 1);
    if (rank == SymbolRanks::kEscape) return std::nullopt;
    return ranks.Symbol(rank);
}

void RankModel::Introduce(uint32_t symbol) {
    AddCount(ranks.Add(symbol), 1);
    if (ranks.IsFull()) AddCount(SymbolRanks::kEscape, -static_cast<int32_t>(ranks.Count(SymbolRanks::kEscape)));
}

void RankModel::EncodeSymbol(ArithEncoder& encoder, uint32_t symbol, uint32_t escapeRange) {
    RankModelEncode(encoder, symbol);
    // The answer would be ambiguous in an alphabet that includes `kEscapedSymbol`. Only a new symbol counts one.
    if (ranks.Count(ranks.Rank(symbol)) == 1) encoder.ArithEncodeUniform(symbol, escapeRange);
}

uint32_t RankModel::DecodeSymbol(ArithDecoder& decoder, uint32_t escapeRange) {
    if (const auto known = RankModelDecode(decoder)) return *known;
    const uint32_t symbol = decoder.ArithDecodeUniform(escapeRange);
    Introduce(symbol);
    return symbol;
}

float RankModel::RankModelCost(uint32_t symbol, uint32_t escapeRange) const {
    const uint32_t rank = ranks.Rank(symbol);
    if (rank == SymbolRanks::kEscape) return -1.0f / static_cast<float>(escapeRange);
    return -static_cast<float>(ranks.Count(rank) + 1) / static_cast<float>(ranks.Total() + 1);
}

void RankModel::AddCount(uint32_t rank, int32_t amount) {
    ranks.AddCount(rank, amount);
    for (uint32_t bucket = BucketOf(rank); bucket < kBucketCount; ++bucket) bucketEnds[bucket] += amount;
}

// Picks the width that keeps the longest scan, that of the last bucket, shortest.
void RankModel::ChooseBuckets(uint32_t rankCount) {
    constexpr uint32_t kFewestWorthBuckets = 6;
    constexpr uint32_t kMaxShift = 15;
    bucketShift = kMaxShift;
    bucketLimit = 0;
    if (rankCount < kFewestWorthBuckets) return;

    uint32_t shortestScan = UINT32_MAX;
    for (uint32_t shift = 0; shift <= kMaxShift; ++shift) {
        const uint32_t width = 1u << shift;
        const uint32_t buckets = std::min((rankCount + width - 1) / width, kBucketCount);
        const uint32_t scan = std::max(rankCount - (buckets - 1) * width, width);
        if (scan < shortestScan) {
            shortestScan = scan;
            bucketShift = shift;
            bucketLimit = kLastBucket << shift;
        }
        if (width > rankCount) break;
    }
}

void RankModel::SumBuckets() {
    bucketEnds = {};
    for (uint32_t rank = 0; rank <= ranks.RankCount(); ++rank) bucketEnds[BucketOf(rank)] += ranks.Count(rank);
    for (uint32_t bucket = 1; bucket < kBucketCount; ++bucket) bucketEnds[bucket] += bucketEnds[bucket - 1];
}

void RankModel::RescaleIfDue() {
    if (ranks.Total() <= kMaxTotal) return;
    ChooseBuckets(ranks.RankCount() + 1);
    ranks.Halve();
    // At the head of the last bucket in use, a symbol is found at once and has the fewest sums to raise.
    if (ranks.RankCount() > 0) ranks.MoveMostFrequentTo(std::max(FirstRankOf(BucketOf(ranks.RankCount())), 1u));
    SumBuckets();
}

}  // namespace sinew
