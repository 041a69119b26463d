#include <random>

#include <gmock/gmock.h>

#include "sinew/codec/deferred_model.h"
#include "sinew/codec/rank_model.h"

namespace sinew {
namespace {

using testing::ElementsAre;

TEST(BitStream, PacksFromTheLowestBitAndCopiesAnyCount) {
    BitWriter writer;
    writer.Write(0xFD, 3);
    writer.Write(0x89ABCDEF, 32);
    writer.Flush();
    EXPECT_THAT(writer.Bytes(), ElementsAre(0x7D, 0x6F, 0x5E, 0x4D, 0x04, 0, 0, 0));

    BitReader reader(writer.Bytes());
    EXPECT_EQ(reader.Read(3), 5u);
    BitWriter copy;
    BitCopy(copy, reader, 20);
    copy.Flush();
    EXPECT_THAT(copy.Bytes(), ElementsAre(0xEF, 0xCD, 0x0B, 0));
}

TEST(ArithCoder, HoldsBitsBackWhileTheIntervalStraddlesTheMiddle) {
    ArithEncoder encoder;
    for (int i = 0; i < 3; ++i) encoder.ArithEncode(1, 2, 4);
    encoder.ArithFlush();
    EXPECT_THAT(encoder.Bytes(), ElementsAre(0b11110, 0, 0, 0));
}

TEST(RangeCoder, RawBytesComeOutAsThemselves) {
    RangeEncoder encoder;
    EXPECT_EQ(encoder.RangeEncoderByteCount(), 0u);
    for (const uint32_t byte : {0x12, 0xFF, 0xFF, 0x34}) encoder.RangeEncodeRaw(byte, 8);
    // 0x12 may still take a carry, and the two 0xFF bytes wait for it.
    EXPECT_EQ(encoder.RangeEncoderByteCount(), 0u);
    encoder.RangeEncoderFlush();
    EXPECT_EQ(encoder.RangeEncoderBitCount(), 64u);
    EXPECT_THAT(encoder.Bytes(), ElementsAre(0x12, 0xFF, 0xFF, 0x34, 0, 0, 0, 0));
}

TEST(RangeCoder, EveryFormSurvivesCarries) {
    constexpr int kCount = 50000;
    RangeEncoder encoder;
    std::mt19937 random(1);
    for (int i = 0; i < kCount; ++i) {
        const uint32_t value = random() % 1000;
        encoder.RangeEncodeUniform(value, 1000);
        encoder.RangeEncodeBit(value & 1);
        encoder.RangeEncodeRaw(value, 10);
        encoder.RangeEncodeUniformShift(value, 10, 1000);
    }
    encoder.RangeEncoderFlush();

    RangeDecoder decoder(encoder.Bytes());
    random.seed(1);
    for (int i = 0; i < kCount; ++i) {
        const uint32_t value = random() % 1000;
        ASSERT_EQ(decoder.RangeDecodeUniform(1000), value);
        ASSERT_EQ(decoder.RangeDecodeBit(), value & 1);
        ASSERT_EQ(decoder.RangeDecodeRaw(10), value);
        ASSERT_EQ(decoder.RangeDecodeUniformShift(10, 1000), value);
    }
    EXPECT_FALSE(decoder.IsExhausted());
}

// Every symbol appears, which retires the escape; a long run then has the others forgotten; then they all return.
template <class Model, class Encoder, class Decoder, auto Flush>
void ExpectModelRoundTrips() {
    for (const uint32_t alphabet : {1u, 4u, 65u, 256u, 3000u}) {
        std::vector<uint32_t> symbols;
        for (int round = 0; round < 3; ++round) {
            for (uint32_t symbol = 0; symbol < alphabet; ++symbol) symbols.push_back(symbol);
            symbols.insert(symbols.end(), 40000, round % alphabet);
        }
        Encoder encoder;
        Model writing(alphabet);
        for (const uint32_t symbol : symbols) writing.EncodeSymbol(encoder, symbol, alphabet);
        (encoder.*Flush)();
        EXPECT_LT(encoder.Bytes().size(), symbols.size() / 2) << alphabet;

        Decoder decoder(encoder.Bytes());
        Model reading(alphabet);
        for (const uint32_t symbol : symbols) ASSERT_EQ(reading.DecodeSymbol(decoder, alphabet), symbol) << alphabet;
        EXPECT_FALSE(decoder.IsExhausted());
    }
}

TEST(RankModel, ForgottenSymbolsCanReturn) {
    ExpectModelRoundTrips<RankModel, ArithEncoder, ArithDecoder, &ArithEncoder::ArithFlush>();
}

TEST(DeferredModel, ForgottenSymbolsCanReturn) {
    ExpectModelRoundTrips<DeferredModel, RangeEncoder, RangeDecoder, &RangeEncoder::RangeEncoderFlush>();
}

}  // namespace
}  // namespace sinew
