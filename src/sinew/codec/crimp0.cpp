#include "sinew/codec/crimp0.h"

#include "sinew/codec/crimp_format.h"
#include "sinew/codec/rank_model.h"

namespace sinew {
namespace {

constexpr uint32_t kLowCount = 4;
constexpr uint32_t kMaxHighCount = 65535;

uint32_t HighCount(uint32_t window) {
    return (window >> 2) + 1;
}

class Crimp0Models {
public:
    /// A window wider than the decoder's memory foresees cannot come from the format's encoder.
    static bool Accepts(const crimp::Descriptor& descriptor) {
        return descriptor.HasValidLiteralCount() && descriptor.Window() > 0 &&
               HighCount(descriptor.Window()) <= kMaxHighCount;
    }

    /// The model memory that the models of any part take, whatever its parameters.
    static constexpr size_t DecoderMemorySize() {
        return RankModel::RankModelSize(crimp::kMaxLiteralCount) +
               ModelMemory::RoomFor(crimp::kLengthSymbolCount * sizeof(RankModel)) +
               crimp::kLengthSymbolCount * RankModel::RankModelSize(crimp::kLengthSymbolCount) +
               RankModel::RankModelSize(kLowCount) + RankModel::RankModelSize(kMaxHighCount);
    }

    Crimp0Models(uint32_t literalCount, uint32_t window, ModelMemory* memory)
        : mark(memory),
          literalCount(literalCount),
          window(window),
          lowCount(std::min(window, kLowCount)),
          literals(literalCount, memory),
          lengths(ModelAllocator<RankModel>(memory)),
          lows(lowCount, memory),
          highs(HighCount(window), memory) {
        // Each made in place, since a copy would lose the room that model memory keeps for it.
        lengths.reserve(crimp::kLengthSymbolCount);
        while (lengths.size() < crimp::kLengthSymbolCount) lengths.emplace_back(crimp::kLengthSymbolCount, memory);
    }

    crimp::Token Decode(ArithDecoder& decoder, uint32_t position) {
        lastSymbol = lengths[lastSymbol].DecodeSymbol(decoder, crimp::kLengthSymbolCount);
        if (lastSymbol == crimp::kLiteralSymbol)
            return crimp::Token::Literal(literals.DecodeSymbol(decoder, literalCount));

        const uint32_t low = lows.DecodeSymbol(decoder, lowCount);
        const uint32_t high = highs.DecodeSymbol(decoder, (std::min(position, window) >> 2) + 1);
        return {crimp::MatchLength(lastSymbol), high * 4 + low + 1};
    }

private:
    ModelMemory::Mark mark;  // First, so that the models have gone before it gives their memory back.
    uint32_t literalCount;
    uint32_t window;
    uint32_t lowCount;
    RankModel literals;
    ModelVector<RankModel> lengths;  // By the previous length symbol.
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
    // The models of every part take their room from one block, which the allocator reports when it refuses it.
    ModelMemory memory(Crimp0Models::DecoderMemorySize());
    return memory && crimp::Expand<Crimp0Models, ArithDecoder>(stream, false, stops, output, &memory);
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
