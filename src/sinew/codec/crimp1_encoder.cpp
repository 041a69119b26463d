#include "sinew/codec/crimp1_encoder.h"

#include <utility>

namespace sinew {
namespace {

constexpr uint32_t kWindow = Crimp1Models::kMaxWindow;

// Bounds the work for each byte on repetitive data, where a chain can be as long as the window.
constexpr int kMaxCandidates = 24;

// From this length on a match is not weighed against literals again.
constexpr uint32_t kSureMatchLength = 6;

}  // namespace

Crimp1Encoder::Crimp1Encoder(std::span<const uint8_t> data)
    : data(data),
      models(crimp::kMaxLiteralCount, kWindow),
      pairs(data, 2, kWindow),
      triples(data, 3, kWindow),
      quads(data, 4, kWindow) {}

uint32_t Crimp1Encoder::Crimp1EncodeStep(RangeEncoder& encoder) {
    if (position == data.size()) return 0;
    const crimp::Token token = ChooseToken();
    models.Encode(encoder, position, token);
    for (uint32_t i = 1; i < token.length; ++i) Remember(position + i);
    position += token.length;
    return token.length;
}

crimp::Token Crimp1Encoder::ChooseToken() {
    const Choice match = lookAhead ? *std::exchange(lookAhead, std::nullopt) : Search(position);
    Remember(position);
    const uint32_t length = match.token.length;
    if (length < crimp::kMinMatchLength) return match.token;

    const Choice literal = LiteralAt(position);
    if (length < kSureMatchLength && models.LiteralBits(position, data.subspan(position, length)) < match.bits) {
        return literal.token;
    }

    const Choice next = Search(position + 1);
    const float deferredBitsPerByte = (literal.bits + next.bits) / static_cast<float>(1 + next.token.length);
    if (next.token.length >= crimp::kMinMatchLength && deferredBitsPerByte < match.BitsPerByte()) {
        lookAhead = next;
        return literal.token;
    }
    return match.token;
}

Crimp1Encoder::Choice Crimp1Encoder::LiteralAt(uint32_t at) {
    return {crimp::Token::Literal(data[at]), models.LiteralBits(at, data.subspan(at, 1))};
}

Crimp1Encoder::Choice Crimp1Encoder::Search(uint32_t at) {
    Choice best = LiteralAt(at);
    SearchChain(quads, at, std::min(static_cast<uint32_t>(data.size()) - at, crimp::kMaxMatchLength), best);
    if (best.token.length < 4) SearchChain(triples, at, 3, best);
    if (best.token.length < 3) SearchChain(pairs, at, 2, best);
    return best;
}

void Crimp1Encoder::SearchChain(const PrefixChains& chains, uint32_t at, uint32_t lengthCap, Choice& best) {
    const uint8_t* const here = &data[at];
    chains.ForEachCandidate(at, kMaxCandidates, [&](uint32_t distance) {
        const auto length = static_cast<uint32_t>(std::mismatch(here, here + lengthCap, here - distance).first - here);
        if (length >= std::max(best.token.length, crimp::kMinMatchLength)) {
            const crimp::Token token{crimp::MatchLength(crimp::LengthSymbol(length)), distance};
            const Choice candidate{token, models.MatchBits(at, token, at != position)};
            if (candidate.BitsPerByte() < best.BitsPerByte()) best = candidate;
        }
        return length < lengthCap;
    });
}

void Crimp1Encoder::Remember(uint32_t at) {
    pairs.Insert(at);
    triples.Insert(at);
    quads.Insert(at);
}

}  // namespace sinew
