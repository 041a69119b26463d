#include "sinew/codec/crimp1_models.h"

#include <cmath>

namespace sinew {
namespace {

// A distance, less one, is cut into two low bits, eight middle bits and the rest.
constexpr uint32_t kLowCount = 4;
constexpr uint32_t kMidCount = 256;
constexpr uint32_t kHighUnit = kLowCount * kMidCount;

uint32_t MidCount(uint32_t reach) {
    return std::min(reach / kLowCount + 1, kMidCount);
}

uint32_t HighCount(uint32_t window) {
    return window / kHighUnit + 1;
}

uint32_t SlotCount(std::span<const DeferredModel> models, uint32_t limit) {
    uint32_t peak = 0;
    for (const DeferredModel& model : models) peak = std::max(peak, model.PeakRankCount());
    return std::min(peak + 1, limit);
}

/// Each model made in place, since a copy would lose the room that model memory keeps for it.
void MakeModels(ModelVector<DeferredModel>& models, size_t count, uint32_t symbolCount, ModelMemory* memory) {
    models.reserve(count);
    while (models.size() < count) models.emplace_back(symbolCount, symbolCount, memory);
}

}  // namespace

Crimp1Models::Crimp1Models(uint32_t literalCount, uint32_t window, ModelMemory* memory)
    : mark(memory),
      memory(memory),
      literalCount(literalCount),
      window(window),
      lowCount(std::min(window + 1, kLowCount)),
      literals(ModelAllocator<DeferredModel>(memory)),
      lengths(ModelAllocator<DeferredModel>(memory)),
      lows(lowCount, lowCount, memory),
      highs(HighCount(window), HighCount(window), memory),
      mids(ModelAllocator<DeferredModel>(memory)) {
    MakeModels(literals, 4, literalCount, memory);
    MakeModels(lengths, crimp::kLengthSymbolCount, crimp::kLengthSymbolCount, memory);
    if (memory) mids.reserve(HighCount(window));
}

size_t Crimp1Models::GetCrimp1DecoderMemorySize() {
    const auto models = [](size_t count, uint32_t symbolCount) {
        return ModelMemory::RoomFor(count * sizeof(DeferredModel)) +
               count * DeferredModel::DeferredModelSize(symbolCount);
    };
    return models(4, crimp::kMaxLiteralCount) + models(crimp::kLengthSymbolCount, crimp::kLengthSymbolCount) +
           DeferredModel::DeferredModelSize(kLowCount) + DeferredModel::DeferredModelSize(HighCount(kMaxWindow)) +
           models(HighCount(kMaxWindow), MidCount(kMaxWindow));
}

Crimp1Models::Field Crimp1Models::High(uint32_t position) {
    return {highs, std::min(position, window) / kHighUnit + 1};
}

Crimp1Models::Field Crimp1Models::Mid(uint32_t position, uint32_t high) {
    while (mids.size() <= high) mids.emplace_back(MidCount(window), MidCount(window), memory);
    return {mids[high], MidCount(std::min(position, window))};
}

template <class Visit>
void Crimp1Models::ForEachField(uint32_t position, uint32_t previousSymbol, crimp::Token match, Visit visit) {
    const uint32_t back = match.distance - 1;
    visit(Length(previousSymbol), crimp::LengthSymbol(match.length));
    visit(Low(), back % kLowCount);
    visit(High(position), back / kHighUnit);
    visit(Mid(position, back / kHighUnit), back / kLowCount % kMidCount);
}

void Crimp1Models::Encode(RangeEncoder& encoder, uint32_t position, crimp::Token token) {
    const auto encode = [&](Field field, uint32_t symbol) {
        field.model.EncodeSymbol(encoder, symbol, field.escapeRange);
    };
    if (token.distance == 0) {
        encode(Length(lastSymbol), crimp::kLiteralSymbol);
        encode(Literal(position), token.literal);
    } else {
        ForEachField(position, lastSymbol, token, encode);
    }
    lastSymbol = crimp::LengthSymbol(token.length);
}

crimp::Token Crimp1Models::Decode(RangeDecoder& decoder, uint32_t position) {
    const auto decode = [&](Field field) { return field.model.DecodeSymbol(decoder, field.escapeRange); };
    lastSymbol = decode(Length(lastSymbol));
    if (lastSymbol == crimp::kLiteralSymbol) return crimp::Token::Literal(decode(Literal(position)));

    const uint32_t low = decode(Low());
    const uint32_t high = decode(High(position));
    const uint32_t mid = decode(Mid(position, high));
    return {crimp::MatchLength(lastSymbol), high * kHighUnit + mid * kLowCount + low + 1};
}

float Crimp1Models::LiteralBits(uint32_t position, std::span<const uint8_t> bytes, bool afterLiteral) {
    // Each byte but the last is counted for the moment, since it makes the ones after it cheaper.
    const auto last = static_cast<uint32_t>(bytes.size()) - 1;
    double odds = 1;
    for (uint32_t i = 0; i <= last; ++i) {
        const Field length = Length(i == 0 && !afterLiteral ? lastSymbol : crimp::kLiteralSymbol);
        const Field literal = Literal(position + i);
        odds *= length.model.DeferredModelCost(crimp::kLiteralSymbol, length.escapeRange);
        odds *= literal.model.DeferredModelCost(bytes[i], literal.escapeRange);
        if (i < last) literal.model.DeferredModelAddCount(bytes[i], 1);
    }
    for (uint32_t i = last; i-- > 0;) Literal(position + i).model.DeferredModelAddCount(bytes[i], -1);
    return static_cast<float>(std::log2(odds));
}

float Crimp1Models::MatchBits(uint32_t position, crimp::Token match, bool afterLiteral) {
    float odds = 1;
    ForEachField(position, afterLiteral ? crimp::kLiteralSymbol : lastSymbol, match, [&](Field field, uint32_t symbol) {
        odds *= field.model.DeferredModelCost(symbol, field.escapeRange);
    });
    return std::log2(odds);
}

float Crimp1Models::MatchLengthBits(uint32_t lengthSymbol, bool afterLiteral) {
    // The first factor of MatchBits, in the same arithmetic: the others are all at least 1, so the product can only
    // grow from it.
    const Field length = Length(afterLiteral ? crimp::kLiteralSymbol : lastSymbol);
    float odds = 1;
    odds *= length.model.DeferredModelCost(lengthSymbol, length.escapeRange);
    return std::log2(odds);
}

crimp::Descriptor Crimp1Models::Describe() const {
    constexpr size_t kGroupSize = 16;
    uint32_t lengthSlots = 0;
    for (size_t group = 0; group < 4; ++group) {
        const auto models = std::span(lengths).subspan(group * kGroupSize, group < 3 ? kGroupSize : kGroupSize + 1);
        lengthSlots = lengthSlots << 8 | SlotCount(models, crimp::kLengthSymbolCount);
    }
    const uint32_t highLimit = std::min((highs.PeakRankCount() + 1) * kHighUnit, window);
    return {crimp::Descriptor::Pack(literalCount, window),
            crimp::Descriptor::Pack(SlotCount(literals, literalCount), highLimit), lengthSlots};
}

}  // namespace sinew
