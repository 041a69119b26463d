#include <optional>

#include <gtest/gtest.h>

#include "engine/render/device/render_state.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/text/debug_text.h"
#include "engine/text/text_display.h"
#include "support/engine_test.h"

namespace {

using namespace orvandel;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// The smallest rectangle around the pixels of exactly this colour.
FloatRect InkOf(const Image& image, Color32 color) {
    std::optional<FloatRect> ink;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetPixel(x, y).WithAlpha(255) != color) continue;
            const FloatRect pixel(static_cast<float>(x), static_cast<float>(y), 1, 1);
            if (!ink) ink = pixel;
            ink->Merge(pixel);
        }
    }
    return ink.value_or(FloatRect());
}

void DrawPicture(const char* path, const FloatRect& area) {
    const RenderState::Blending blending;
    const Ref<Texture> picture = TextureManager::Instance().LoadTextureOrMissing(path);
    DrawTexturedRect(area.x, area.y, area.width, area.height, Color32::kWhite, picture.Get());
}

/// The baked fonts, drawn by the engine.
class LetteringOnScreen : public EngineTest {
protected:
    void SetUp() override {
        StartEngine({.width = kWidth, .height = kHeight, .bakedData = true});
        ASSERT_TRUE(TextDisplay::Instance().LoadFonts("[CP]/Fonts/fonts_pc.xml"));
    }

    static void Write(std::string_view markup, const FloatRect& box) {
        TextDisplay::Instance().DrawText(markup, box.width, box.height, box.x, box.y);
    }
};

TEST_F(LetteringOnScreen, WrapsAlignsAndColoursInsideItsBox) {
    const FloatRect left(60, 400, 340, 260), middle(470, 400, 340, 260), right(880, 400, 340, 260);
    const Image image = Screenshot("lettering", [&] {
        DrawFilledRect(0, 0, kWidth, kHeight, Color32(17, 27, 54));
        DrawPicture("[CP]/Menu/Textures/background.tga", {-160, 0, 1600, kHeight});
        DrawPicture("[CP]/Startup/common/splash/logo.tga", {320, 20, 640, 360});
        Write("[color 255 200 1]Příliš žluťoučký kůň, árvíztűrő tükörfúrógép, zażółć gęślą jaźń, Größe, ¿señor?", left);
        Write("[align center][color 1 220 200][scale 1.5 1.5]Танцуй всю ночь до самого утра!", middle);
        Write("[align hright vbottom][font menuButton][color 255 1 200]Où est la fête? Съешь ещё этих булок", right);
    });

    // Letters keep a few pixels from the edges of their line.
    constexpr float kBearing = 12;
    const FloatRect first = InkOf(image, Color32(255, 200, 1));
    EXPECT_NEAR(first.x, left.x, kBearing);
    EXPECT_NEAR(first.y, left.y, kBearing);
    EXPECT_LE(first.Right(), left.Right());
    EXPECT_GT(first.height, 80);

    const FloatRect second = InkOf(image, Color32(1, 220, 200));
    EXPECT_NEAR(second.Center().x, middle.Center().x, kBearing);
    EXPECT_NEAR(second.Center().y, middle.Center().y, kBearing);
    EXPECT_LE(second.width, middle.width);

    const FloatRect third = InkOf(image, Color32(255, 1, 200));
    EXPECT_NEAR(third.Right(), right.Right(), kBearing);
    EXPECT_NEAR(third.Bottom(), right.Bottom(), kBearing);
    EXPECT_GE(third.x, right.x);
}

TEST_F(LetteringOnScreen, EdgesStayOnePixelSoftAtAnyScale) {
    for (const int scale : {2, 6, 18}) {
        const Image image = Draw([&] {
            Write(String::CreateFormatted("[scale %d %d]I", scale, scale), {20, 0, 0, 0});
        });
        const FloatRect stem = InkOf(image, Color32::kWhite);
        ASSERT_GT(stem.height, 15 * scale);

        int softPixels = 0;
        for (int x = 0; x < kWidth; ++x) {
            const int red = image.GetPixel(x, static_cast<int>(stem.Center().y)).R();
            softPixels += red > 0 && red < 255;
        }
        EXPECT_LE(softPixels, 4) << "at scale " << scale;
    }
}

TEST_F(LetteringOnScreen, DebugTextKeepsToItsCells) {
    float height = 0;
    const Image image = Screenshot("debug_lettering", [&] {
        height = DrawDebugText("H\r\n  H", 100, 200, Color32::kRed, 2);
        DrawDebugText("The quick brown fox jumps over the lazy dog: 0123456789 (+-*/=%)", 100, 300, Color32::kWhite, 2);
    });
    EXPECT_EQ(height, 64);

    // Three columns of 16 pixels and two rows of 32, inked in the first and the last of each.
    const FloatRect ink = InkOf(image, Color32::kRed);
    EXPECT_TRUE(FloatRect(100, 200, 16, 32).Contains(ink.Position()));
    EXPECT_TRUE(FloatRect(132, 232, 16, 32).Contains({ink.Right() - 1, ink.Bottom() - 1}));
}

}  // namespace
