#include "sinew/codec/crimp1_encoder.h"

#include <algorithm>

namespace sinew {
namespace {

constexpr uint32_t kWindow = Crimp1Models::kMaxWindow;

// From this length on a match is not weighed against literals again.
constexpr uint32_t kSureMatchLength = 6;

}  // namespace

Crimp1Encoder::Crimp1Encoder(std::span<const uint8_t> data)
    : data(data), models(crimp::kMaxLiteralCount, kWindow), chains(data, kWindow) {}

uint32_t Crimp1Encoder::Crimp1EncodeStep(RangeEncoder& encoder) {
    if (position == data.size()) return 0;
    const crimp::Token token = ChooseToken();
    models.Encode(encoder, position, token);
    for (uint32_t i = 1; i < token.length; ++i) Remember(position + i);
    position += token.length;
    return token.length;
}

crimp::Token Crimp1Encoder::ChooseToken() {
    const Choice match = MatchAt(position);
    Remember(position);
    const uint32_t length = match.token.length;
    if (length < crimp::kMinMatchLength) return match.token;

    const Choice literal = LiteralAt(position);
    if (length < kSureMatchLength && models.LiteralBits(position, data.subspan(position, length), false) < match.bits) {
        return literal.token;
    }

    const Choice next = Search(position + 1);
    lookAhead = LookAhead{position + 1, next.token};
    const float deferredBitsPerByte = (literal.bits + next.bits) / static_cast<float>(1 + next.token.length);
    if (next.token.length >= crimp::kMinMatchLength && deferredBitsPerByte < match.BitsPerByte()) {
        return literal.token;
    }
    return match.token;
}

/// The search's result, or the match that the step before found here. That match is costed again, since the literal
/// coded since has moved the models on.
Crimp1Encoder::Choice Crimp1Encoder::MatchAt(uint32_t at) {
    if (!lookAhead || lookAhead->position != at) return Search(at);
    const crimp::Token match = lookAhead->match;
    return {match, models.MatchBits(at, match, AfterLiteral(at))};
}

Crimp1Encoder::Choice Crimp1Encoder::LiteralAt(uint32_t at) {
    return {crimp::Token::Literal(data[at]), models.LiteralBits(at, data.subspan(at, 1), AfterLiteral(at))};
}

/// The cheapest way per byte to code what follows `at`: the longest prefixes are looked for first, and a shorter one
/// only while nothing at least as long has been found.
Crimp1Encoder::Choice Crimp1Encoder::Search(uint32_t at) {
    Choice best = LiteralAt(at);
    LengthBits lengthBits;
    lengthBits.fill(-1);
    const auto remaining = static_cast<uint32_t>(data.size()) - at;
    if (remaining >= 3) {
        SearchChain(4, at, std::min(remaining, crimp::kMaxMatchLength), lengthBits, best);
        if (best.token.length < 4) SearchChain(3, at, 3, lengthBits, best);
    }
    if (best.token.length < 3 && remaining >= 2) SearchChain(2, at, 2, lengthBits, best);
    return best;
}

/// Costs every candidate of the chain, the nearest first, so that the nearer of two that cost the same wins. A
/// candidate whose length alone costs as much a byte as the best so far cannot win, and is not costed further. One
/// that reaches the cap ends the walk: nothing further can be longer.
void Crimp1Encoder::SearchChain(uint32_t prefixLength, uint32_t at, uint32_t lengthCap, LengthBits& lengthBits,
                                Choice& best) {
    const uint8_t* const here = &data[at];
    const bool afterLiteral = AfterLiteral(at);
    chains.ForEachCandidate(prefixLength, at, [&](uint32_t distance) {
        const auto length = static_cast<uint32_t>(std::mismatch(here, here + lengthCap, here - distance).first - here);
        if (length >= crimp::kMinMatchLength) {
            const uint32_t symbol = crimp::LengthSymbol(length);
            const crimp::Token token{crimp::MatchLength(symbol), distance};
            if (lengthBits[symbol] < 0) lengthBits[symbol] = models.MatchLengthBits(symbol, afterLiteral);
            if (lengthBits[symbol] / static_cast<float>(token.length) < best.BitsPerByte()) {
                const Choice candidate{token, models.MatchBits(at, token, afterLiteral)};
                if (candidate.BitsPerByte() < best.BitsPerByte()) best = candidate;
            }
        }
        return length < lengthCap;
    });
}

void Crimp1Encoder::Remember(uint32_t at) {
    chains.Insert(at);
}

}  // namespace sinew
