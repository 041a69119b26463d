#pragma once

#include "sinew/codec/crimp_format.h"
#include "sinew/codec/deferred_model.h"

namespace sinew {

/// The models of one Crimp1 part, and the grammar of its tokens in both directions. `position` is always the number
/// of bytes that the part has produced so far.
class Crimp1Models {
public:
    static constexpr uint32_t kMaxWindow = 0x3FFFF;

    static bool Accepts(const crimp::Descriptor& descriptor) {
        return descriptor.HasValidLiteralCount() && descriptor.Window() <= kMaxWindow;
    }

    /// Without model memory the models live on the library's heap.
    Crimp1Models(uint32_t literalCount, uint32_t window, ModelMemory* memory = nullptr);

    /// The model memory that the models of any part take, whatever its parameters.
    static size_t GetCrimp1DecoderMemorySize();

    void Encode(RangeEncoder& encoder, uint32_t position, crimp::Token token);
    crimp::Token Decode(RangeDecoder& decoder, uint32_t position);

    /// Estimated bits for coding the bytes as the next tokens, or as those after one more literal, all literals.
    /// Leaves the statistics as they were.
    float LiteralBits(uint32_t position, std::span<const uint8_t> bytes, bool afterLiteral);

    /// Estimated bits for a match that comes next, or after one more literal.
    float MatchBits(uint32_t position, crimp::Token match, bool afterLiteral);

    /// The part of MatchBits that the match's length costs: never more than the whole, whatever the distance.
    float MatchLengthBits(uint32_t lengthSymbol, bool afterLiteral);

    crimp::Descriptor Describe() const;

private:
    struct Field {
        DeferredModel& model;
        uint32_t escapeRange;
    };

    // A byte's place in its 32-bit word says much about it: think of the exponents of floats.
    Field Literal(uint32_t position) { return {literals[position & 3], literalCount}; }
    Field Length(uint32_t previousSymbol) { return {lengths[previousSymbol], crimp::kLengthSymbolCount}; }
    Field Low() { return {lows, lowCount}; }
    Field High(uint32_t position);
    Field Mid(uint32_t position, uint32_t high);

    /// Calls visit(field, symbol) for each symbol of a match, in stream order.
    template <class Visit>
    void ForEachField(uint32_t position, uint32_t previousSymbol, crimp::Token match, Visit visit);

    ModelMemory::Mark mark;  // First, so that the models have gone before it gives their memory back.
    ModelMemory* memory;
    uint32_t literalCount;
    uint32_t window;
    uint32_t lowCount;
    ModelVector<DeferredModel> literals;
    ModelVector<DeferredModel> lengths;
    DeferredModel lows;
    DeferredModel highs;
    ModelVector<DeferredModel> mids;  // By the high field; made on first use.
    uint32_t lastSymbol = crimp::kLiteralSymbol;
};

}  // namespace sinew
