#include "baker/figures/studio.h"

#include <gmock/gmock.h>

namespace baker {
namespace {

using orvandel::Color32;
using orvandel::Image;

TEST(Studio, NothingWornFadesTheStandUnderACrossedRing) {
    // A stand filling the middle of the picture, clear ground in the corners.
    constexpr int kSide = 100;
    constexpr Color32 kStand(185, 195, 226);
    Image picture(kSide, kSide);
    for (int y = 10; y < 90; ++y) {
        for (int x = 10; x < 90; ++x) picture.SetPixel(x, y, kStand);
    }
    MarkAsNothingWorn(picture);

    const auto isSign = [&](int x, int y) {
        const Color32 pixel = picture.GetPixel(x, y);
        return pixel.A() == 255 && std::min({pixel.R(), pixel.G(), pixel.B()}) > 230;
    };
    EXPECT_TRUE(isSign(50, 50)) << "the bar crosses the middle";
    EXPECT_TRUE(isSign(50, 17)) << "the ring, above";
    EXPECT_TRUE(isSign(66, 34)) << "the bar, towards the upper right";
    EXPECT_FALSE(isSign(34, 34)) << "no bar towards the upper left";

    // Inside the ring and off the bar the stand still shows, faded.
    EXPECT_EQ(picture.GetPixel(34, 34).WithAlpha(255), kStand);
    EXPECT_NEAR(picture.GetPixel(34, 34).A(), 0.35 * 255, 2);
    EXPECT_EQ(picture.GetPixel(2, 2).A(), 0) << "clear ground stays clear";
}

}  // namespace
}  // namespace baker
