#include "sinew/codec/crimp0.h"

#include "sinew/codec/crimp_format.h"
#include "sinew/codec/rank_model.h"

namespace sinew {
namespace {

class Crimp0Models {
public:
    static bool Accepts(const crimp::Descriptor& descriptor) {
        return descriptor.HasValidLiteralCount() && descriptor.Window() > 0;
    }

    Crimp0Models(uint32_t literalCount, uint32_t window)
        : literalCount(literalCount),
          window(window),
          lowCount(std::min(window, 4u)),
          literals(literalCount),
          lengths(crimp::kLengthSymbolCount, RankModel(crimp::kLengthSymbolCount)),
          lows(lowCount),
          highs((window >> 2) + 1) {}

    crimp::Token Decode(ArithDecoder& decoder, uint32_t position) {
        lastSymbol = lengths[lastSymbol].DecodeSymbol(decoder, crimp::kLengthSymbolCount);
        if (lastSymbol == crimp::kLiteralSymbol)
            return crimp::Token::Literal(literals.DecodeSymbol(decoder, literalCount));

        const uint32_t low = lows.DecodeSymbol(decoder, lowCount);
        const uint32_t high = highs.DecodeSymbol(decoder, (std::min(position, window) >> 2) + 1);
        return {crimp::MatchLength(lastSymbol), high * 4 + low + 1};
    }

private:
    uint32_t literalCount;
    uint32_t window;
    uint32_t lowCount;
    RankModel literals;
    Vector<RankModel> lengths;  // By the previous length symbol.
    RankModel lows;
    RankModel highs;
    uint32_t lastSymbol = crimp::kLiteralSymbol;
};

bool Decompress(bool isByteReversed, std::span<const uint8_t> stream, std::span<const int32_t> stops, void* output) {
    // Unlike Crimp1's, the coded bits are stored as words, so they have a byte order too.
    Vector<uint8_t> reversed;
    if (isByteReversed) {
        reversed.assign(stream.begin(), stream.end());
        Reverse32Array(reversed.size(), reversed.data());
        stream = reversed;
    }
    return crimp::Expand<Crimp0Models, ArithDecoder>(stream, false, stops, output);
}

}  // namespace

bool Crimp0Decompress(bool isByteReversed, int32_t compressedSize, const void* compressed, int32_t stop0, int32_t stop1,
                      int32_t stop2, void* output) {
    const int32_t stops[] = {stop0, stop1, stop2};
    return Decompress(isByteReversed, crimp::Bytes(compressedSize, compressed), stops, output);
}

bool Crimp0Decompress1(bool isByteReversed, int32_t compressedSize, const void* compressed, int32_t expandedSize,
                       void* output) {
    return Decompress(isByteReversed, crimp::Bytes(compressedSize, compressed), {&expandedSize, 1}, output);
}

}  // namespace sinew
