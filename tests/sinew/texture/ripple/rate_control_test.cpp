#include "sinew/texture/ripple/rate_control.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace sinew::ripple {
namespace {

void Fill(Plane& plane, int index, auto value) {
    const Band band(plane, index);
    for (size_t i = 0; i < band.Size(); ++i) plane.samples[band.PlaceOf(i)] = static_cast<int16_t>(value());
}

// A band whose samples are all one value costs a few bits whatever that value is, so no budget is served by wiping
// it out; the bands that vary take all the coarsening.
TEST(RateControl, LeavesBandsThatAreConstantAtTheirQuantiserAlone) {
    for (const RippleVariant variant : {RippleVariant::Ripple0, RippleVariant::Ripple1}) {
        SCOPED_TRACE(static_cast<int>(variant));
        Plane plane(32, 32);
        std::mt19937 random(5);
        Fill(plane, 1, [] { return 7; });
        Fill(plane, 10, [&] { return static_cast<int>(random() % 61) - 30; });
        Fill(plane, 12, [&] { return static_cast<int>(random() % 2) * 12 + 20; });  // Constant at steps 17 to 20.

        const float weight = 1;
        RateControl control(variant, {&plane, 1}, {&weight, 1});
        control.Fit(-HUGE_VAL);  // The first generation's estimates can be negative.
        EXPECT_FALSE(control.Coarsen());

        const Quantisers chosen = control.GetQuantisers(0);
        EXPECT_EQ(chosen[1], 1);
        EXPECT_GT(chosen[10], 30);
        EXPECT_EQ(20 / chosen[12], 32 / chosen[12]);
        EXPECT_NE(32 / chosen[12], 0);
    }
}

}  // namespace
}  // namespace sinew::ripple
