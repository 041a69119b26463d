#include <algorithm>
#include <cmath>

#include "baker/fonts/distance_field.h"
#include "baker/workshop.h"

namespace {

TEST(DistanceFieldTest, ADiscGivesTheDistanceFromItsRim) {
    // Radius 5 texels, centred 6.5 right of the pen and 2.25 above the baseline.
    constexpr int kOversampling = 8, kSpread = 3, kRadius = 40;
    baker::GlyphBitmap disc{.left = 12, .top = 58, .width = 2 * kRadius, .height = 2 * kRadius};
    for (int i = 0; i < disc.width * disc.height; ++i) {
        const double depth = kRadius - std::hypot(i % disc.width + 0.5 - kRadius, i / disc.width + 0.5 - kRadius);
        disc.coverage.push_back(static_cast<uint8_t>(255 * std::clamp(depth + 0.5, 0.0, 1.0)));
    }

    const baker::GlyphBitmap field = baker::MakeDistanceField(disc, kOversampling, kSpread);
    ASSERT_GE(std::min(field.width, field.height), 2 * (5 + kSpread));
    for (int i = 0; i < field.width * field.height; ++i) {
        const double x = field.left + i % field.width + 0.5, y = field.top - i / field.width - 0.5;
        const double depth = std::clamp((5 - std::hypot(x - 6.5, y - 2.25)) / kSpread, -1.0, 1.0);
        ASSERT_NEAR(field.coverage[i], 127.5 * (1 + depth), 3) << x << ", " << y;
    }
}

using FontJobTest = WorkshopTest;

TEST_F(FontJobTest, RefusesACharacterThatTheTypefaceLacks) {
    Borrow("kit/typefaces.xml");
    Borrow("common/fonts/fonts_pc.fonts.xml");
    Author("text/characters.txt", "a舞");
    EXPECT_THAT(Bake(), testing::HasSubstr("has no glyph for 舞"));
}

}  // namespace
