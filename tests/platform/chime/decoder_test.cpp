#include "platform/chime/decoder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include "platform/chime/test_sounds.h"

namespace platform::chime {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::unique_ptr<Decoder> Open(Bytes file) {
    return Decoder::Open(std::make_unique<MemoryReader>(std::move(file)));
}

std::vector<Frame> DecodeRest(Decoder& decoder) {
    std::vector<Frame> frames;
    Frame chunk[1000];
    while (const std::size_t count = decoder.Decode(chunk)) frames.insert(frames.end(), chunk, chunk + count);
    return frames;
}

/// Stereo, with a tone at half level on the left and silence on the right.
Bytes OggFile(int frames, int rate, int serial = 1) {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state encoder;
    vorbis_block block;
    ogg_stream_state stream;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 2, rate, 0.9f);
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&encoder, &info);
    vorbis_block_init(&encoder, &block);
    ogg_stream_init(&stream, serial);

    Bytes file;
    const auto flush = [&] {
        for (ogg_page page; ogg_stream_flush(&stream, &page);) {
            file.insert(file.end(), page.header, page.header + page.header_len);
            file.insert(file.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet headers[3];
    vorbis_analysis_headerout(&encoder, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    flush();

    float** channels = vorbis_analysis_buffer(&encoder, frames);
    for (int i = 0; i < frames; ++i) {
        channels[0][i] = static_cast<float>(ToneAt(static_cast<double>(i) / rate) / 2);
        channels[1][i] = 0;
    }
    vorbis_analysis_wrote(&encoder, frames);
    vorbis_analysis_wrote(&encoder, 0);
    while (vorbis_analysis_blockout(&encoder, &block) == 1) {
        ogg_packet packet;
        vorbis_analysis(&block, &packet);
        ogg_stream_packetin(&stream, &packet);
        flush();
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&encoder);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

TEST(Decoder, ReadsEveryKindOfWav) {
    const struct {
        test::WavFormat format;
        Bytes data;
        std::vector<Frame> expected;
    } cases[] = {
        {{.bits = 8}, {0x00, 0x80, 0xC0}, {{-32768, -32768}, {0, 0}, {16384, 16384}}},
        {{.channels = 2}, {0x34, 0x12, 0xFE, 0xFF}, {{0x1234, -2}}},
        {{.channels = 2, .bits = 24}, {0x99, 0x34, 0x12, 0x00, 0x00, 0x80}, {{0x1234, -32768}}},
        {{.channels = 3}, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}, {{1, 2}, {4, 5}}},
        {{.channels = 2, .bits = 32, .encoding = 3}, {0, 0, 0, 0x3F, 0, 0, 0, 0xC0}, {{16383, -32767}}},
    };
    for (const auto& [format, data, expected] : cases) {
        const auto decoder = Open(test::WavFile(format, data));
        ASSERT_TRUE(decoder) << format.bits;
        EXPECT_EQ(DecodeRest(*decoder), expected) << format.bits << " bits, " << format.channels << " channels";
    }
}

TEST(Decoder, RefusesWhatItCannotPlay) {
    const Bytes data(16);
    for (const test::WavFormat format : {test::WavFormat{.rate = 0},
                                         {.rate = 1'000'000},
                                         {.channels = 0},
                                         {.bits = 0},
                                         {.bits = 12},
                                         {.encoding = 2},
                                         {.encoding = 3}})
        EXPECT_FALSE(Open(test::WavFile(format, data)));
    EXPECT_FALSE(Open(test::WavFile({}, {})));
    EXPECT_FALSE(Open({'O', 'g', 'g', 'S', 0, 1, 2, 3}));
    EXPECT_FALSE(Open({'t', 'e', 'x', 't'}));
}

TEST(Decoder, PlaysWhatIsLeftOfATruncatedWav) {
    const Bytes file = CountingFile(10);
    const std::size_t header = file.size() - 20;
    for (std::size_t size = 0; size <= file.size(); ++size) {
        const auto decoder = Open({file.begin(), file.begin() + size});
        EXPECT_EQ(decoder ? decoder->Length() : 0, size < header ? 0 : (size - header) / 2) << size;
    }
}

TEST(Decoder, ReadsAndSeeksOggVorbisToTheFrame) {
    constexpr int kRate = 32000;
    constexpr int kFrames = 20001;
    const auto decoder = Open(OggFile(kFrames, kRate));
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->Rate(), kRate);
    EXPECT_EQ(decoder->Length(), kFrames);

    for (const int start : {0, 12345, 7}) {
        ASSERT_TRUE(decoder->Seek(start));
        const std::vector<Frame> frames = DecodeRest(*decoder);
        ASSERT_EQ(std::ssize(frames), kFrames - start);
        for (int i = 2000; i < 3000; ++i) {
            ASSERT_NEAR(frames[i].left, 16384 * ToneAt(static_cast<double>(start + i) / kRate), 600) << start;
            ASSERT_NEAR(frames[i].right, 0, 600);
        }
    }
}

/// Splits an Ogg file into its pages, each as its bytes.
std::vector<Bytes> Pages(const Bytes& file) {
    std::vector<Bytes> pages;
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t segments = file[at + 26];
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) size += file[at + 27 + i];
        pages.emplace_back(file.begin() + at, file.begin() + at + size);
        at += size;
    }
    return pages;
}

Bytes Join(std::initializer_list<std::span<const Bytes>> runs) {
    Bytes file;
    for (const auto run : runs)
        for (const Bytes& page : run) file.insert(file.end(), page.begin(), page.end());
    return file;
}

TEST(Decoder, PlaysOggChainsAndRefusesBrokenFraming) {
    constexpr int kRate = 32000;
    const std::vector<Bytes> one = Pages(OggFile(3000, kRate));
    const std::vector<Bytes> two = Pages(OggFile(5000, kRate, 2));
    ASSERT_GE(one.size(), 4u);
    const std::span<const Bytes> all = one;

    Bytes damaged = Join({all});
    damaged[damaged.size() - 5] ^= 0x10;
    Bytes noEnd = Join({all.first(one.size() - 1)});
    Bytes tagged = Join({all});
    tagged.insert(tagged.end(), {'T', 'A', 'G', 0, 0, 0});

    const struct {
        const char* name;
        Bytes file;
        std::int64_t length;  // 0 when refused
    } cases[] = {
        {"one stream", Join({all}), 3000},
        {"a chain of two", Join({all, two}), 8000},
        {"a chain that uses a serial number twice", Join({all, all}), 0},
        {"a second stream begun inside the first", Join({all.first(3), {&two[0], 1}, all.subspan(3)}), 0},
        {"a page with a bad checksum", damaged, 0},
        {"cut inside a page", Bytes(damaged.begin(), damaged.end() - 20), 0},
        {"bytes after the last page", tagged, 0},
        {"headers only", Join({all.first(2)}), 0},
    };
    for (const auto& each : cases) {
        const auto decoder = Open(each.file);
        EXPECT_EQ(decoder ? decoder->Length() : 0, each.length) << each.name;
    }
    // Cut short between pages, before the end mark: what is there still plays.
    const auto cut = Open(noEnd);
    ASSERT_TRUE(cut);
    EXPECT_GT(cut->Length(), 0);
    EXPECT_FALSE(DecodeRest(*cut).empty());
}

/// Streams that once crashed the decoding library or made it leak: codebooks whose lengths do not make a prefix
/// code, and a stream that begins before the one in front has ended.
TEST(Decoder, RefusesTheOggStreamsThatBrokeTheLibrary) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KESTRAVA_FUZZ_FINDINGS "/ogg_fuzz")) {
        std::ifstream in(entry.path(), std::ios::binary);
        EXPECT_FALSE(Open(Bytes(std::istreambuf_iterator<char>(in), {}))) << entry.path();
        ++count;
    }
    EXPECT_GE(count, 3);
}

}  // namespace
}  // namespace platform::chime
