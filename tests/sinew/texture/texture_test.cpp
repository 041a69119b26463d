#include <gmock/gmock.h>

#include "sinew/log_capture.h"
#include "sinew/texture/test_picture.h"

namespace sinew {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

Picture Decoded(const sinew_texture& texture, int32_t level = 0) {
    Picture picture(GetMIPLevelSize(texture.Width, level), GetMIPLevelSize(texture.Height, level));
    EXPECT_TRUE(CopyTextureImage(texture, 0, level, RGBA8888PixelFormat, picture.Pixels()));
    return picture;
}

TEST(PixelLayout, KeepsTheTopBitsAndTouchesNothingElse) {
    const auto convert = [](const sinew_pixel_layout& from, std::vector<uint8_t> pixel, const sinew_pixel_layout& to) {
        std::vector<uint8_t> result(to.BytesPerPixel);
        ConvertPixelFormat(from, {1, 1, 0, pixel.data()}, to, {1, 1, 0, result.data()});
        return result;
    };
    EXPECT_THAT(convert(RGB888PixelFormat, {1, 2, 3}, BGRA8888PixelFormat), ElementsAre(3, 2, 1, 0));
    EXPECT_THAT(convert(RGB565PixelFormat, {0x1F, 0x04}, RGB888PixelFormat), ElementsAre(248, 128, 0));
    EXPECT_THAT(convert(ARGB8888PixelFormat, {0x80, 0xFF, 0, 0x08}, BGRA5551PixelFormat), ElementsAre(0x01, 0xFC));
    EXPECT_THAT(convert(BuildRGBAPixelLayout(32, 0, 0, 0), {1, 2, 3, 0xE0}, BuildRGBAPixelLayout(3, 3, 2, 0)),
                ElementsAre(7));
}

TEST(Tiling, SplitsPixelsAndReordersBlocks) {
    uint32_t pixels[16], words[16];
    for (uint32_t i = 0; i < 16; ++i) pixels[i] = (0xA0 + i) << 16 | i;
    SwizzleTiled32({4, 4, 16, reinterpret_cast<uint8_t*>(pixels)}, reinterpret_cast<uint8_t*>(words));
    EXPECT_EQ(words[1], 0x00A200A3u);
    EXPECT_EQ(words[15], 0x000E000Fu);

    const uint8_t block[] = {1, 2, 3, 4, 0b00011011, 0, 0, 0b11000000};
    std::vector<uint8_t> tile(GetTiledS3TCSize(4, 4));
    ASSERT_TRUE(SwizzleS3TCToTiled(4, 4, block, tile.data()));
    EXPECT_THAT(std::vector(tile.begin() + 24, tile.end()), ElementsAre(2, 1, 4, 3, 0b11100100, 0, 0, 0b11));
}

TEST(ImageScaler, AFlatImageStaysFlatUnderEveryFilter) {
    for (const PixelFilter filter : {CubicFilter, LinearFilter, BoxFilter}) {
        for (const int32_t from : {1, 2, 7, 64}) {
            for (const int32_t to : {1, 3, 13, 127}) {
                Picture source(from, 5, 77), dest(to, to), expected(to, to, 77);
                ScaleImage(filter, source.Pixels(), dest.Pixels());
                EXPECT_TRUE(std::isinf(Fidelity(dest, expected, 4))) << filter << ": " << from << " to " << to;
            }
        }
    }
}

TEST(ImageScaler, LinesUpTheEndsOfARamp) {
    Picture source(2, 1, 0), dest(5, 1);
    source.At(1, 0)[0] = 200;
    ScaleImage(LinearFilter, source.Pixels(), dest.Pixels());
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(dest.At(x, 0)[0], 50 * x);
}

TEST(ImageScaler, ARefusedTableLeavesNothingBehindAndTheDestinationUntouched) {
    const LeakCheck leaks;
    Picture source = Picture::Varied(8, 8);
    constexpr int kAllocations = 6;  // The scaler, its scratch column, and two tables for each axis.
    for (int granted = 0; granted <= kAllocations; ++granted) {
        Picture dest(5, 3, 9);
        Picture untouched(5, 3, 9);
        {
            const RefusingHeap heap(granted);
            ImageScaler* scaler = ImageScaler::CreateImageScaler(CubicFilter, 5, 3, 8, 8);
            EXPECT_EQ(scaler != nullptr, granted == kAllocations) << granted;
            FreeImageScaler(scaler);
        }
        {
            const RefusingHeap heap(granted);
            ScaleImage(CubicFilter, source.Pixels(), dest.Pixels());
        }
        EXPECT_EQ(std::isinf(Fidelity(dest, untouched, 4)), granted < kAllocations) << granted;
    }
}

TEST(S3TC, EveryFormatComesBackCloseToItsSource) {
    constexpr int kSide = 64;
    Picture source = Picture::Varied(kSide, kSide);
    for (const S3TCFormat format : {S3TCColor, S3TCColorWithAlpha, S3TCExplicitAlpha, S3TCInterpolatedAlpha}) {
        SCOPED_TRACE(GetS3TCTextureFormatName(format));
        const Owned<sinew_texture> texture = Finish(BeginS3TCTextureBuilder(kSide, kSide, format), source);
        Picture ours = Decoded(*texture);
        if (format == S3TCColorWithAlpha) {
            // Cut-out alpha is all or nothing, at the middle.
            for (int i = 0; i < kSide * kSide; ++i) {
                ASSERT_EQ(ours.At(i % kSide, i / kSide)[3], source.At(i % kSide, i / kSide)[3] >= 128 ? 255 : 0) << i;
            }
        } else {
            EXPECT_GT(Fidelity(source, ours, format == S3TCColor ? 3 : 4), 31);
        }
    }
}

// A source smaller than a block repeats its pixels to fill it; the bytes that pad its rows are no pixels of it.
TEST(S3TC, ASourceSmallerThanABlockRepeatsItsPixelsAndNotItsRowPadding) {
    Picture source(2, 2);
    for (int i = 0; i < 4; ++i) {
        uint8_t* pixel = source.At(i % 2, i / 2);
        pixel[0] = pixel[1] = pixel[2] = 0;
        pixel[3] = 255;
    }
    uint8_t block[8];
    EXPECT_EQ(EncodeS3TCColor(block, source.Pixels()), 0);
}

TEST(S3TC, SolvesColoursOnOneLineExactly) {
    // Reds in 5-bit steps: flat, both ends, an end with one or both thirds, and all four.
    const std::vector<int> cases[] = {{0}, {9}, {3, 30}, {3, 12, 30}, {3, 12, 21}, {30, 21, 12}, {3, 12, 21, 30}};
    for (const std::vector<int>& reds : cases) {
        Picture source(4, 4, 0);
        for (int i = 0; i < 16; ++i) source.At(i % 4, i / 4)[0] = static_cast<uint8_t>(reds[i % reds.size()] << 3);
        uint8_t block[8];
        EXPECT_EQ(EncodeS3TCColor(block, source.Pixels()), 0) << testing::PrintToString(reds);
        EXPECT_GT(block[0] | block[1] << 8, block[2] | block[3] << 8);
    }
}

// No pair of endpoints in order puts black, green 2 and red 1 (in 5:6:5 units) all on a palette. Of the pairs that
// miss one of them by a step, the search meets black to green first: the lower endpoint stays first as it tries them.
TEST(S3TC, ACutOutBlockKeepsTheFirstOfItsEquallyGoodEndpoints) {
    const uint8_t colors[3][3] = {{0, 0, 0}, {0, 2 << 2, 0}, {1 << 3, 0, 0}};
    Picture source(4, 4, 0);
    for (int i = 0; i < 15; ++i) {
        std::copy_n(colors[i % 3], 3, source.At(i % 4, i / 4));
        source.At(i % 4, i / 4)[3] = 255;
    }
    uint8_t block[8];
    EXPECT_EQ(EncodeS3TCColorWithAlpha(block, source.Pixels()), 5);
    EXPECT_EQ(block[0] | block[1] << 8, 0x0000);
    EXPECT_EQ(block[2] | block[3] << 8, 0x0040);
}

// Reds 0, 3 and 6 (in 5-bit steps) lie on the three-colour palette of 0 and 6, but on no four-colour one: the ends
// of each channel are chosen for the palette that the block will be decoded with.
TEST(S3TC, ACutOutBlockRefinesItsChannelsForItsOwnPalette) {
    Picture source(4, 4, 0);
    for (int i = 0; i < 15; ++i) {
        source.At(i % 4, i / 4)[0] = static_cast<uint8_t>(i % 3 * 3 << 3);
        source.At(i % 4, i / 4)[3] = 255;
    }
    uint8_t block[8];
    EXPECT_EQ(EncodeS3TCColorWithAlpha(block, source.Pixels()), 0);
    EXPECT_EQ(block[0] | block[1] << 8, 0x0000);
    EXPECT_EQ(block[2] | block[3] << 8, 6 << 11);
}

TEST(S3TC, TheBestMatchIsLabelledAsWhatItIs) {
    const std::pair<std::vector<int>, S3TCFormat> cases[] = {{{0, 17, 34, 136, 255}, S3TCExplicitAlpha},
                                                             {{253, 254, 255}, S3TCInterpolatedAlpha}};
    for (const auto& [alphas, format] : cases) {
        Picture source(4, 4, 0);
        for (int i = 0; i < 16; ++i) source.At(i % 4, i / 4)[3] = static_cast<uint8_t>(alphas[i % alphas.size()]);
        const Owned<sinew_texture> texture = Finish(BeginBestMatchS3TCTextureBuilder(4, 4), source);
        Picture result = Decoded(*texture);
        EXPECT_EQ(texture->SubFormat, format);
        EXPECT_TRUE(std::isinf(Fidelity(source, result, 4)));
    }
}

TEST(TextureBuilder, EveryLevelDownToOnePixelComesOutAndAShortOneIsRefused) {
    const LeakCheck leaks;
    Picture source(50, 30, 0xFF);
    for (sinew_texture_builder* builder :
         {BeginRawTextureBuilder(64, 16, RGBA8888PixelFormat, 32), BeginS3TCTextureBuilder(64, 16, S3TCColor),
          BeginBestMatchS3TCTextureBuilder(64, 16), BeginRippleTextureBuilder(64, 16, 4, RippleEncodeAlpha)}) {
        const Owned<sinew_texture> texture = Finish(builder, source, 7);
        for (int32_t level = 0; level < 7; ++level) {
            SCOPED_TRACE(testing::Message() << GetTextureEncodingName(texture->Encoding) << ", level " << level);
            Picture result = Decoded(*texture, level), white(result.width, result.height, 0xFF);
            EXPECT_GT(Fidelity(result, white, 4), 40);

            LogCapture log;
            LevelOf(*texture, level).PixelBytes.Count = 3;
            EXPECT_FALSE(CopyTextureImage(*texture, 0, level, RGBA8888PixelFormat, result.Pixels()));
            EXPECT_FALSE(CopyTextureImage(*texture, 0, level, RGBA8888PixelFormat, source.Pixels()));
            EXPECT_THAT(log.messages, ElementsAre(HasSubstr("damaged"), "Automatic rescaling not supported"));
        }
    }
}

TEST(TextureBuilder, AnS3TCImageWithoutRoomToDecodeIsFalseAndTouchesNothing) {
    const LeakCheck leaks;
    Picture source = Picture::Varied(8, 8), dest(8, 8, 9), untouched(8, 8, 9);
    const Owned<sinew_texture> texture = Finish(BeginS3TCTextureBuilder(8, 8, S3TCInterpolatedAlpha), source);
    LogCapture log;
    {
        const RefusingHeap heap(0);
        EXPECT_FALSE(CopyTextureImage(*texture, 0, 0, RGBA8888PixelFormat, dest.Pixels()));
    }
    EXPECT_THAT(log.messages, testing::IsEmpty());
    EXPECT_TRUE(std::isinf(Fidelity(dest, untouched, 4)));
    EXPECT_TRUE(CopyTextureImage(*texture, 0, 0, RGBA8888PixelFormat, dest.Pixels()));
}

TEST(TextureBuilder, AnImageThatMemoryRefusesIsNotAppended) {
    const LeakCheck leaks;
    Picture source = Picture::Varied(16, 8);
    bool whole = false;
    for (int granted = 0; !whole; ++granted) {
        sinew_texture_builder* builder = BeginBestMatchS3TCTextureBuilder(8, 4);
        LogCapture log;
        {
            const RefusingHeap heap(granted);
            EncodeTextureImage(*builder, source.Pixels(), 2);
        }
        const Owned<sinew_texture> texture(EndTextureBuilder(builder));
        ASSERT_TRUE(texture);
        if (texture->Images.Count == 0) {
            EXPECT_EQ(texture->SubFormat, 65535) << granted;
            continue;
        }
        // Past the record, only a scaled level can be refused, and it leaves itself and those after it empty.
        const bool scaled = !log.messages.empty();
        if (scaled) log.Expect("Out of memory in texture image builder");
        whole = !scaled;
        EXPECT_EQ(LevelOf(*texture, 1).PixelBytes.Count, scaled ? 0 : 16) << granted;
    }
}

TEST(TextureBuilder, ALevelThatThereIsNoScalerForIsLeftEmptyAndSaidToBe) {
    const LeakCheck leaks;
    // The top level is scaled too unless the source has its size.
    for (const int32_t sourceWidth : {16, 8}) {
        SCOPED_TRACE(sourceWidth);
        Picture source(sourceWidth, sourceWidth / 2, 0xFF);
        sinew_texture_builder* builder = BeginRawTextureBuilder(8, 4, RGBA8888PixelFormat, 4);
        LogCapture log;
        {
            const RefusingSource heap("image_scaler.cpp");
            EncodeTextureImage(*builder, source.Pixels(), 2);
        }
        log.Expect("Out of memory in texture image builder");
        const Owned<sinew_texture> texture(EndTextureBuilder(builder));
        ASSERT_TRUE(texture);
        EXPECT_EQ(LevelOf(*texture, 0).PixelBytes.Count, sourceWidth == 8 ? 128 : 0);
        EXPECT_EQ(LevelOf(*texture, 1).PixelBytes.Count, 0);
        EXPECT_EQ(LevelOf(*texture, 1).Stride, 0);
    }
}

TEST(TextureBuilder, ABuilderOrATextureThatMemoryRefusesIsNull) {
    const LeakCheck leaks;
    LogCapture log;
    {
        const RefusingHeap heap(0);
        EXPECT_EQ(BeginTextureBuilder(4, 4, TextureEncoding::Raw), nullptr);
        EXPECT_EQ(BeginRawTextureBuilder(4, 4, RGBA8888PixelFormat, 4), nullptr);
        EXPECT_EQ(BeginS3TCTextureBuilder(4, 4, S3TCColor), nullptr);
        EXPECT_EQ(BeginBestMatchS3TCTextureBuilder(4, 4), nullptr);
        EXPECT_EQ(BeginRippleTextureBuilder(4, 4, 4, 0), nullptr);
    }
    EXPECT_THAT(log.messages, testing::IsEmpty());

    Picture source(4, 4, 0xFF);
    sinew_texture_builder* builder = BeginRawTextureBuilder(4, 4, RGBA8888PixelFormat, 4);
    EncodeTextureImage(*builder, source.Pixels(), 1);
    // The builder is spent whether or not there is a block for the texture.
    const RefusingHeap heap(0);
    EXPECT_EQ(EndTextureBuilder(builder), nullptr);
}

TEST(TextureBuilder, UnknownFormatsAndAZeroStrideAlignmentAreReportedByEachPass) {
    Picture source(4, 4);
    LogCapture log;
    Owned<sinew_texture> texture = Finish(BeginS3TCTextureBuilder(4, 4, 7), source);
    EXPECT_THAT(log.messages, ElementsAre(HasSubstr("Unrecognized S3TC texture format (7)"),
                                          HasSubstr("Unrecognized S3TC texture type (7)")));
    EXPECT_EQ(LevelOf(*texture).PixelBytes.Count, 0);
    log.messages.clear();

    texture = Finish(BeginRawTextureBuilder(4, 4, RGB888PixelFormat, 0), source);
    EXPECT_THAT(log.messages,
                ElementsAre(HasSubstr("Value > 0 && Alignment > 0"), HasSubstr("Value > 0 && Alignment > 0")));
    EXPECT_EQ(LevelOf(*texture).Stride, 12);
    log.messages.clear();
}

TEST(Ripple, IsNearlyLosslessAtRatioOneAndTradesFidelityForSize) {
    Picture source = Picture::Varied(200, 120);
    for (int32_t flags = 0; flags < 8; ++flags) {
        int32_t firstSize = 0, lastSize = INT32_MAX;
        double lastFidelity = 100;
        for (const int32_t ratio : {1, 10, 40}) {
            SCOPED_TRACE(testing::Message() << "flags " << flags << ", ratio " << ratio);
            const Owned<sinew_texture> texture = Finish(BeginRippleTextureBuilder(200, 120, ratio, flags), source);
            Picture result = Decoded(*texture);
            const int32_t size = LevelOf(*texture).PixelBytes.Count;
            const double fidelity = Fidelity(source, result, texture->Layout.BytesPerPixel);

            EXPECT_LE(size, std::min<int64_t>(lastSize, GetMaximumRippleCompressedSize(200, 120, flags, ratio)));
            EXPECT_LE(fidelity, lastFidelity);
            EXPECT_GT(fidelity, ratio == 1 ? 45 : 28);
            if (ratio == 1) firstSize = size;
            if (ratio > 1 && (flags & RippleUseRipple1)) {
                const auto target =
                    static_cast<double>(GetRippleTargetSize(ratio, 208, 128, TextureHasAlpha(*texture)));
                EXPECT_NEAR(size, target, target * 0.2);
            }
            if (!TextureHasAlpha(*texture)) {
                EXPECT_EQ(result.At(9, 9)[3], 0);
            }
            lastSize = size;
            lastFidelity = fidelity;
        }
        EXPECT_LT(lastSize, firstSize * 0.6) << flags;
    }
}

TEST(Ripple, CodesRunsLongerThanAnySymbol) {
    Picture source(256, 256, 100);
    std::mt19937 random(2);
    std::generate(source.At(0, 200), source.At(0, 255), std::ref(random));
    for (const int32_t flags : {int32_t{RippleUseScaledRGB}, RippleUseScaledRGB | RippleUseRipple1}) {
        Picture result = Decoded(*Finish(BeginRippleTextureBuilder(256, 256, 1, flags), source));
        EXPECT_GT(Fidelity(source, result, 3), 45);
    }
}

TEST(Ripple, BoundsGrowWithTheTargetUntilTheRawSizeAndTheStreamNamesItsScratch) {
    constexpr int32_t kSide = 1024, kPlanes = 3;
    EXPECT_EQ(Ripple1CompressedBound(kSide, kSide, kPlanes, 1000), 18432);  // The low bands' share.
    EXPECT_EQ(Ripple1CompressedBound(kSide, kSide, kPlanes, 100000), 300648);
    EXPECT_EQ(Ripple0CompressedBound(kSide, kSide, kPlanes, 100000), 3006480);
    EXPECT_EQ(Ripple0CompressedBound(kSide, kSide, kPlanes, 1000000), 4 * kSide * kSide * kPlanes);
    EXPECT_EQ(Ripple0CompressedBound(16, 16, 3, 10), 16384);

    int32_t width = 17, height = 32;
    Ripple1RoundDimensions(width, height);
    EXPECT_EQ(std::pair(width, height), std::pair(32, 32));

    Picture source = Picture::Varied(32, 16);
    const Vector<uint8_t> stream = RippleCompressTexture(source.Pixels(), RippleUseRipple1, 2);
    EXPECT_EQ(Ripple1DecompressScratchSize(stream), 2u * 32 * 16 + 16);
    EXPECT_EQ(Ripple0DecompressScratchSize(std::span(stream).first(3)), 0u);
}

TEST(Ripple, SurvivesDamageAnywhereAndRefusesEveryCut) {
    Picture source = Picture::Varied(32, 16);
    for (const int32_t flags : {0, int32_t{RippleUseRipple1}}) {
        Vector<uint8_t> stream = RippleCompressTexture(source.Pixels(), flags, 4);
        Picture result(32, 16);
        for (size_t i = 0; i < stream.size(); ++i) {
            EXPECT_FALSE(RippleDecompressTexture(std::vector(stream.begin(), stream.begin() + i), flags,
                                                 RGBA8888PixelFormat, result.Pixels()));
            stream[i] ^= 0xA5;
            RippleDecompressTexture(stream, flags, RGBA8888PixelFormat, result.Pixels());
            stream[i] ^= 0xA5;
        }
    }
}

}  // namespace
}  // namespace sinew
