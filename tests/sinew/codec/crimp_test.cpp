#include <random>
#include <string>

#include "sinew/codec/compression.h"
#include "sinew/codec/crimp1.h"
#include "sinew/codec/crimp1_models.h"
#include "sinew/codec/rank_model.h"
#include "sinew/core/byte_order.h"
#include "sinew/log_capture.h"

namespace sinew {
namespace {

std::string RandomBytes(size_t size, uint32_t alphabet = 256) {
    std::mt19937 random(size);
    std::string bytes(size, 0);
    for (char& byte : bytes) byte = static_cast<char>(random() % alphabet);
    return bytes;
}

std::string Compress(const std::vector<std::string>& parts, bool reversed = false) {
    sinew_crimp1_state* compressor = BeginCrimp1Compression(0, parts.size());
    for (const std::string& part : parts) Crimp1CompressContext(compressor, part.size(), part.data());
    const void* buffer;
    const int32_t size = EndCrimp1Compression(compressor, buffer, reversed);
    std::string stream(static_cast<const char*>(buffer), size);
    FreeCrimp1Compressor(compressor);
    return stream;
}

TEST(Crimp1, RoundTrips) {
    LeakCheck leaks;
    std::string everyByte;
    for (int i = 0; i < 256 * 9; ++i) everyByte += static_cast<char>(i / 9);
    const std::string beyondTheWindow = RandomBytes(20000) + std::string(250000, 'x') + RandomBytes(20000);
    const std::vector<std::string> cases[] = {
        {"", "", ""},
        {"a", "", "\xFF"},
        {everyByte, RandomBytes(512), RandomBytes(30001, 3)},
        {"", beyondTheWindow, "abcabcabcab"},
    };
    for (const auto& parts : cases) {
        const bool reversed = parts[2].size() % 2;
        const std::string stream = Compress(parts, reversed);
        const std::string all = parts[0] + parts[1] + parts[2];
        std::string output(all.size(), '?');
        ASSERT_TRUE(DecompressData(Crimp1Compression, reversed, stream.size(), stream.data(), parts[0].size(),
                                   parts[0].size() + parts[1].size(), all.size(), output.data()));
        EXPECT_TRUE(output == all) << all.size();
    }
}

TEST(Crimp1, ARepeatedBlockCostsLittleMoreThanOne) {
    const std::string block = RandomBytes(4096);
    EXPECT_LT(Compress({block + block + block + block}).size(), Compress({block}).size() + 100);
}

// The decoder takes all of its models' memory in one block before it decodes: granted that, it needs nothing more
// however far back its matches reach, and refused it, it says so and writes nothing.
TEST(Crimp1, ADecoderRefusedItsModelsMemorySaysSoAndWritesNothing) {
    const std::string block = RandomBytes(1500, 50);
    const std::vector<std::string> parts = {block + block, "", block};
    const std::string stream = Compress(parts), all = parts[0] + parts[1] + parts[2];

    LogCapture log;
    std::string output[2];
    for (const int granted : {0, 1}) {
        const RefusingHeap heap(granted);
        output[granted].assign(all.size(), '?');
        EXPECT_EQ(Crimp1Decompress(false, stream.size(), stream.data(), parts[0].size(), parts[0].size(), all.size(),
                                   output[granted].data()),
                  granted == 1);
    }
    EXPECT_EQ(output[0], std::string(all.size(), '?'));
    EXPECT_TRUE(output[1] == all);
    EXPECT_THAT(log.messages,
                testing::ElementsAre("Crimp1Decompress unable to alloc " +
                                     std::to_string(Crimp1Models::GetCrimp1DecoderMemorySize()) + " bytes"));
}

TEST(Decompression, RefusesShortInputAndUnknownTypes) {
    const std::string text = RandomBytes(300, 5);
    const std::string stream = Compress({text});
    std::string output(text.size(), 0);
    for (size_t size = 0; size <= stream.size(); ++size) {
        EXPECT_EQ(DecompressDataChunk(Crimp1Compression, false, size, stream.data(), text.size(), output.data()),
                  size == stream.size());
    }
    EXPECT_FALSE(DecompressDataChunk(NoCompression, false, 3, "abc", 4, output.data()));
    LogCapture log;
    EXPECT_FALSE(DecompressDataChunk(sinew_compression_type{3}, false, 3, "abc", 3, output.data()));
    EXPECT_EQ(log.messages, std::vector<std::string>{"Unrecognized compression type 3"});
}

/// Writes the tokens of one Crimp0 part.
class Crimp0Part {
public:
    static constexpr uint32_t kWindow = 1000;

    explicit Crimp0Part(ArithEncoder& encoder) : encoder(encoder) {}

    void Literals(const std::string& text) {
        for (const uint8_t byte : text) {
            Length(0);
            literals.EncodeSymbol(encoder, byte, 256);
            ++position;
        }
    }

    void Match(uint32_t symbol, uint32_t length, uint32_t distance) {
        Length(symbol);
        lows.EncodeSymbol(encoder, (distance - 1) % 4, 4);
        highs.EncodeSymbol(encoder, (distance - 1) / 4, std::min(position, kWindow) / 4 + 1);
        position += length;
    }

private:
    void Length(uint32_t symbol) {
        lengths[context].EncodeSymbol(encoder, symbol, 65);
        context = symbol;
    }

    ArithEncoder& encoder;
    RankModel literals{256};
    std::vector<RankModel> lengths{65, RankModel(65)};
    RankModel lows{4};
    RankModel highs{kWindow / 4 + 1};
    uint32_t context = 0;
    uint32_t position = 0;
};

TEST(Crimp0, DecodesThreePartsInEitherByteOrderAndSurvivesDamage) {
    ArithEncoder encoder;
    Crimp0Part first(encoder);
    first.Literals("dance\xFF");
    first.Match(9, 10, 1);
    first.Match(4, 5, 16);
    Crimp0Part third(encoder);
    third.Literals("o");
    third.Match(62, 192, 1);
    encoder.ArithFlush();
    const std::string expected = "dance" + std::string(11, '\xFF') + "dance" + std::string(193, 'o');

    constexpr uint32_t kParameters = 256 | Crimp0Part::kWindow << 9;
    const uint32_t descriptors[9] = {kParameters, 0, 0, 0, 0, 0, kParameters};
    std::string stream(reinterpret_cast<const char*>(descriptors), sizeof descriptors);
    stream.append(encoder.Bytes().begin(), encoder.Bytes().end());

    std::vector<char> output(expected.size());
    const auto decode = [&](const std::string& bytes, bool reversed) {
        return DecompressData(Crimp0Compression, reversed, bytes.size(), bytes.data(), 21, 21, output.size(),
                              output.data()) &&
               std::string(output.begin(), output.end()) == expected;
    };
    EXPECT_TRUE(decode(stream, false));
    EXPECT_FALSE(decode(std::string(4, 0) + stream.substr(4), false));
    for (size_t bit = 0; bit < encoder.Bytes().size() * 4; ++bit) {
        std::string damaged = stream;
        damaged[sizeof descriptors + bit / 8] ^= static_cast<char>(1 << bit % 8);
        EXPECT_FALSE(decode(damaged, false)) << bit;
    }

    // All of the models' memory is one block, taken before anything is decoded; a window too wide for it is refused.
    for (const int granted : {0, 1}) {
        const RefusingHeap heap(granted);
        std::fill(output.begin(), output.end(), '?');
        EXPECT_EQ(decode(stream, false), granted == 1);
        EXPECT_EQ(std::ranges::count(output, '?'), granted == 1 ? 0 : std::ssize(output));
    }
    std::string wide = stream;
    wide[3] = 0x7F;
    EXPECT_FALSE(
        DecompressData(Crimp0Compression, false, wide.size(), wide.data(), 21, 21, output.size(), output.data()));

    Reverse32Array(stream.size(), stream.data());
    EXPECT_TRUE(decode(stream, true));
}

}  // namespace
}  // namespace sinew
