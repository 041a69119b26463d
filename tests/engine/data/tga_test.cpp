#include "engine/data/image/tga.h"

#include <gmock/gmock.h>

#include "engine/data/damage.h"
#include "support/sandbox.h"

namespace orvandel {
namespace {

using Bytes = std::vector<uint8_t>;
using TgaTest = SandboxTest;

/// A 2 x 2 picture with a one-byte id.
Bytes Tga(uint8_t type, uint8_t bits, uint8_t descriptor, const Bytes& pixels) {
    Bytes file = {1, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, bits, descriptor, 'i'};
    for (const uint8_t byte : pixels) file.push_back(byte);
    return file;
}

Image Stripes() {
    Image image(300, 2);
    for (int x = 0; x < 300; ++x) {
        image.SetPixel(x, 0, x < 150 ? Color32(x, 1, 2, 3) : Color32(9, 8, 7, 6));
        image.SetPixel(x, 1, Color32(x / 2, x / 3, 0, 255));
    }
    return image;
}

TEST_F(TgaTest, ReadsEveryKindFromEveryCorner) {
    struct Case {
        Bytes file;
        Color32 topLeft, topRight;
    };
    const Case cases[] = {
        {Tga(3, 8, 0x20, {1, 2, 3, 4}), {1, 1, 1}, {2, 2, 2}},
        {Tga(3, 8, 0x00, {1, 2, 3, 4}), {3, 3, 3}, {4, 4, 4}},
        {Tga(3, 8, 0x10, {1, 2, 3, 4}), {4, 4, 4}, {3, 3, 3}},
        {Tga(11, 16, 0x28, {0x00, 5, 6, 0x82, 7, 8}), {5, 5, 5, 6}, {7, 7, 7, 8}},
        {Tga(2, 16, 0x21, {0x00, 0xFC, 0x1F, 0x00, 0, 0, 0, 0}), {255, 0, 0}, {0, 0, 255, 0}},
        {Tga(2, 24, 0x00, {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6}), {3, 2, 1}, {6, 5, 4}},
        {Tga(10, 32, 0x08, {0x82, 1, 2, 3, 4, 0x00, 5, 6, 7, 8}), {3, 2, 1, 4}, {7, 6, 5, 8}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(&test - cases);
        const auto image = DecodeTga(test.file, "a.tga");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetPixel(0, 0), test.topLeft);
        EXPECT_EQ(image->GetPixel(1, 0), test.topRight);
    }
}

TEST_F(TgaTest, WhatIsWrittenReadsBack) {
    for (const TgaPacking packing : {TgaPacking::Plain, TgaPacking::RunLength}) {
        WriteFile("DvdPc/a.tga", EncodeTga(Stripes(), packing));
        EXPECT_EQ(LoadTga("[PP]/A.tga"), Stripes());
    }
    EXPECT_LT(EncodeTga(Image(256, 4)).size(), 64u);
}

// The format has no checksum, so a changed pixel passes.
TEST_F(TgaTest, DamageIsRefusedOrHarmless) {
    const Bytes sound = EncodeTga(Stripes());
    for (const Bytes& bytes : DamagedCopies(sound)) {
        const bool accepted = DecodeTga(bytes, "a.tga").has_value();
        EXPECT_EQ(TakeReports().starts_with("a.tga: "), !accepted);
        EXPECT_FALSE(accepted && bytes.size() < sound.size());
    }
    EXPECT_FALSE(DecodeTga(Tga(11, 8, 0, {0x84, 1}), "overlong.tga"));
    EXPECT_FALSE(DecodeTga(Tga(1, 8, 0, {0, 0, 0, 0}), "palette.tga"));
    TakeReports();
}

}  // namespace
}  // namespace orvandel
