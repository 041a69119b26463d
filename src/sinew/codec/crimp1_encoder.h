#pragma once

#include <array>
#include <optional>

#include "sinew/codec/crimp1_models.h"
#include "sinew/codec/prefix_chains.h"

namespace sinew {

/// Parses one part into Crimp1 tokens, choosing between literals and matches by what the models say each would cost.
/// The part's bytes are borrowed.
class Crimp1Encoder {
public:
    explicit Crimp1Encoder(std::span<const uint8_t> data);

    /// Codes one token and returns the bytes that it covers; 0 once the part is done.
    uint32_t Crimp1EncodeStep(RangeEncoder& encoder);

    /// Writes the 12-byte descriptor that the decoder builds this part's models from.
    void StoreCrimp1ModelHeader(void* header) const { StoreUnaligned(header, models.Describe()); }

private:
    struct Choice {
        crimp::Token token;
        float bits;

        float BitsPerByte() const { return bits / static_cast<float>(token.length); }
    };

    /// What the search one byte ahead found, kept for the step that comes to that byte.
    struct LookAhead {
        uint32_t position;
        crimp::Token match;
    };

    crimp::Token ChooseToken();
    Choice MatchAt(uint32_t at);
    Choice LiteralAt(uint32_t at);
    Choice Search(uint32_t at);
    /// What each length costs at the place searched, filled in as the search needs it.
    using LengthBits = std::array<float, crimp::kLengthSymbolCount>;

    void SearchChain(uint32_t prefixLength, uint32_t at, uint32_t lengthCap, LengthBits& lengthBits, Choice& best);
    void Remember(uint32_t at);

    /// A search ahead of the position is made for a literal coded at the position first.
    bool AfterLiteral(uint32_t at) const { return at != position; }

    std::span<const uint8_t> data;
    uint32_t position = 0;
    Crimp1Models models;
    PrefixChains chains;
    std::optional<LookAhead> lookAhead;
};

}  // namespace sinew
