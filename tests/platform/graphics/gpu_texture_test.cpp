#include "platform/graphics/gpu_texture.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"
#include "platform/window/window.h"
#include "support/graphics_driver.h"

namespace platform {
namespace {

/// A grey, opaque picture, one value a pixel.
std::vector<uint8_t> Grey(const std::vector<int>& values) {
    std::vector<uint8_t> rgba;
    for (const int value : values) {
        for (const int channel : {value, value, value, 255}) rgba.push_back(static_cast<uint8_t>(channel));
    }
    return rgba;
}

struct Halving {
    const char* name;
    int width, height;
    std::vector<int> source;
    std::vector<int> halved;
};

TEST(HalveRgba, AveragesWhatEachPixelCovers) {
    // Worked by hand: an odd side of 2n + 1 gives n pixels that each cover 2 + 1 / n of it, so the middle pixel of
    // three is shared.
    const std::vector<Halving> cases = {
        {"1 x 1 stays", 1, 1, {77}, {77}},
        {"4 x 1 halves across only", 4, 1, {0, 10, 20, 41}, {5, 31}},  // 5, 30.5 rounded up
        {"3 x 1 takes all three alike", 3, 1, {0, 30, 90}, {40}},
        // 3 x 5 to 1 x 2. Across, the three columns count alike; down, row 2 is shared: 1, 1, 1/2 and 1/2, 1, 1.
        {"3 x 5",
         3,
         5,
         {0, 0, 0,        //
          30, 30, 30,     //
          100, 100, 100,  //
          60, 60, 60,     //
          10, 40, 70},
         {(2 * 0 + 2 * 30 + 100) / 5, (100 + 2 * 60 + 2 * 40) / 5}},  // 32, 60
        // 6 x 3 (not a power of two) to 3 x 1: even across, odd down, so each pixel is a 2 x 3 block.
        {"6 x 3",
         6,
         3,
         {0, 6, 60, 60, 255, 255,  //
          0, 6, 60, 60, 255, 255,  //
          0, 6, 60, 61, 255, 0},
         {3, 60, 213}},  // 18 / 6, 361 / 6 = 60.17, 1275 / 6 = 212.5
    };
    for (const Halving& halving : cases) {
        const std::vector<uint8_t> halved = HalveRgba(halving.width, halving.height, Grey(halving.source));
        std::vector<uint8_t> expected = Grey(halving.halved);
        EXPECT_EQ(halved, expected) << halving.name;
    }
}

TEST(HalveRgba, AnEvenPictureTakesEachTwoByTwoBlockWithEveryChannelApart) {
    // 256 x 256: each 2 x 2 block holds 0, 1, 2 and 4 in red, the block's column in green, its row in blue, and the
    // alpha 255 only on the top left, which rounds to 64 (63.75).
    constexpr int kSide = 256;
    std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            uint8_t* pixel = &rgba[(static_cast<size_t>(y) * kSide + x) * 4];
            const int corner = (y % 2) * 2 + x % 2;
            pixel[0] = static_cast<uint8_t>(corner == 3 ? 4 : corner);
            pixel[1] = static_cast<uint8_t>(x / 2);
            pixel[2] = static_cast<uint8_t>(y / 2);
            pixel[3] = corner == 0 ? 255 : 0;
        }
    }
    const std::vector<uint8_t> halved = HalveRgba(kSide, kSide, rgba);
    ASSERT_EQ(halved.size(), 128u * 128u * 4u);
    for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{0, 0}, {127, 0}, {5, 90}, {127, 127}}}) {
        const uint8_t* pixel = &halved[(static_cast<size_t>(y) * 128 + x) * 4];
        EXPECT_EQ(pixel[0], 2) << x << ", " << y;  // 7 / 4 = 1.75
        EXPECT_EQ(pixel[1], x);
        EXPECT_EQ(pixel[2], y);
        EXPECT_EQ(pixel[3], 64);
    }
}

TEST(GpuTexture, LastLevelIsTheOneOfOnePixel) {
    EXPECT_EQ(GpuTexture::LastLevel(1, 1), 0);
    EXPECT_EQ(GpuTexture::LastLevel(0, 0), 0);
    EXPECT_EQ(GpuTexture::LastLevel(4, 1), 2);
    EXPECT_EQ(GpuTexture::LastLevel(3, 5), 2);
    EXPECT_EQ(GpuTexture::LastLevel(256, 256), 8);
    EXPECT_EQ(GpuTexture::LastLevel(640, 360), 9);
}

using GetTexImage = void (*)(unsigned, int, unsigned, unsigned, void*);
using GetTexLevelParameter = void (*)(unsigned, int, unsigned, int*);
using GetTexParameter = void (*)(unsigned, unsigned, int*);
constexpr unsigned kTexture2d = 0x0DE1, kRgba = 0x1908, kUnsignedByte = 0x1401, kWidth = 0x1000, kHeight = 0x1001,
                   kMaxLevel = 0x813D;

template <class Entry>
Entry Find(const char* name) {
    return reinterpret_cast<Entry>(SDL_GL_GetProcAddress(name));
}

TEST(GpuTexture, UploadsEveryLevelThatItMade) {
    ChooseGraphicsDriver();
    std::string error;
    const auto window = Window::Open({.width = 8, .height = 8, .offscreen = true}, error);
    KeepGraphicsDriverLoaded();
    ASSERT_TRUE(window) << error;
    Graphics graphics;

    // 3 x 5 goes to 1 x 2 and then 1 x 1.
    GpuTexture picture(1, 1, {.mipmaps = true});
    picture.SetImage(3, 5, Grey({0, 0, 0, 30, 30, 30, 100, 100, 100, 60, 60, 60, 10, 40, 70}));
    graphics.Upload(picture);  // leaves it bound

    const auto getImage = Find<GetTexImage>("glGetTexImage");
    const auto getLevel = Find<GetTexLevelParameter>("glGetTexLevelParameteriv");
    int maxLevel = -1;
    Find<GetTexParameter>("glGetTexParameteriv")(kTexture2d, kMaxLevel, &maxLevel);
    EXPECT_EQ(maxLevel, 2);
    const std::vector<std::vector<int>> expected = {{}, {32, 60}, {46}};  // 46: 32 and 60, half each
    for (int level = 1; level <= 2; ++level) {
        int width = 0, height = 0;
        getLevel(kTexture2d, level, kWidth, &width);
        getLevel(kTexture2d, level, kHeight, &height);
        EXPECT_EQ(width, 1) << level;
        EXPECT_EQ(height, level == 1 ? 2 : 1) << level;
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
        getImage(kTexture2d, level, kRgba, kUnsignedByte, rgba.data());
        EXPECT_EQ(rgba, Grey(expected[level])) << level;
    }

    // Never filled: transparent black at every level.
    GpuTexture blank(4, 2, {.mipmaps = true});
    graphics.Upload(blank);
    Find<GetTexParameter>("glGetTexParameteriv")(kTexture2d, kMaxLevel, &maxLevel);
    EXPECT_EQ(maxLevel, 2);
    std::vector<uint8_t> last(4, 9);
    getImage(kTexture2d, 2, kRgba, kUnsignedByte, last.data());
    EXPECT_EQ(last, std::vector<uint8_t>(4, 0));
}

}  // namespace
}  // namespace platform
