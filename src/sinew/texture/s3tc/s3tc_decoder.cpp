#include "sinew/texture/s3tc/block.h"
#include "sinew/texture/s3tc/s3tc.h"

namespace sinew {
namespace {

using namespace s3tc;

using Palette = std::array<Rgb, 4>;

uint64_t TakeWord(const uint8_t*& bytes) {
    uint64_t word = 0;
    for (int i = 0; i < kWordBytes; ++i) word |= uint64_t{*bytes++} << 8 * i;
    return word;
}

Rgb Expand(const Rgb& color) {
    return {color[0] << 3 | color[0] >> 2, color[1] << 2 | color[1] >> 4, color[2] << 3 | color[2] >> 2};
}

bool HasFourColors(uint64_t block) {
    return (block & 0xFFFF) > (block >> 16 & 0xFFFF);
}

Palette Interpolate(const Rgb& c0, const Rgb& c1, bool fourColors, int bias) {
    if (fourColors) return {c0, c1, Mix(c0, 2, c1, 1, bias), Mix(c0, 1, c1, 2, bias)};
    return {c0, c1, Mix(c0, 1, c1, 1), Rgb{}};
}

int ColorIndex(uint64_t block, int pixel) {
    return static_cast<int>(block >> (32 + 2 * pixel) & 3);
}

template <class AlphaOf>
void StoreBlock(const DestPixels& dest, int32_t left, int32_t top, uint64_t block, const Palette& palette,
                AlphaOf alphaOf) {
    for (int y = 0; y < std::min(kSide, dest.height); ++y) {
        uint8_t* to = dest.Row(top + y) + 4 * left;
        for (int x = 0; x < std::min(kSide, dest.width); ++x) {
            const Rgb& color = palette[ColorIndex(block, y * kSide + x)];
            for (const int byte : {color[2], color[1], color[0], alphaOf(y * kSide + x)})
                *to++ = static_cast<uint8_t>(byte);
        }
    }
}

/// These formats interpolate after expanding to bytes; those without alpha blocks do it before.
void DecodeWithAlpha(const DestPixels& dest, const uint8_t* blocks, int (*alphaOf)(uint64_t block, int pixel)) {
    ForEachBlock(dest.width, dest.height, [&](int32_t left, int32_t top) {
        const uint64_t alpha = TakeWord(blocks);
        const uint64_t color = TakeWord(blocks);
        const Palette palette =
            Interpolate(Expand(Unpack565(color)), Expand(Unpack565(color >> 16)), HasFourColors(color), 0);
        StoreBlock(dest, left, top, color, palette, [&](int pixel) { return alphaOf(alpha, pixel); });
    });
}

}  // namespace

void DecodeS3TCColorBlocks(const DestPixels& dest, const uint8_t* blocks) {
    ForEachBlock(dest.width, dest.height, [&](int32_t left, int32_t top) {
        const uint64_t block = TakeWord(blocks);
        Palette palette = Interpolate(Unpack565(block), Unpack565(block >> 16), HasFourColors(block), 1);
        for (Rgb& color : palette) color = Expand(color);
        StoreBlock(dest, left, top, block, palette,
                   [&](int pixel) { return HasFourColors(block) || ColorIndex(block, pixel) != 3 ? 255 : 0; });
    });
}

void DecodeS3TCExplicitAlpha(const DestPixels& dest, const uint8_t* blocks) {
    DecodeWithAlpha(dest, blocks,
                    [](uint64_t block, int pixel) { return static_cast<int>(block >> 4 * pixel & 15) * 17; });
}

void DecodeS3TCInterpolatedAlpha(const DestPixels& dest, const uint8_t* blocks) {
    DecodeWithAlpha(dest, blocks, [](uint64_t block, int pixel) {
        return MakeAlphaPalette(block & 255, block >> 8 & 255)[block >> (16 + 3 * pixel) & 7];
    });
}

}  // namespace sinew
