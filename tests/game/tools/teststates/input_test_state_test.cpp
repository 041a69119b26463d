#include "game/tools/teststates/input_test_state.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tavrolo {
namespace {

TEST(InputTestPulse, PeaksOnTheBeatAndFadesOverATenthEitherSide) {
    struct Case {
        float time, beat, pulse;
    };
    for (const Case& c : {Case{0, 0.5f, 1}, Case{1.5f, 0.5f, 1}, Case{0.05f, 0.5f, 0.5f}, Case{0.45f, 0.5f, 0.5f},
                          Case{0.1f, 0.5f, 0}, Case{0.25f, 0.5f, 0}, Case{0.4f, 0.5f, 0}}) {
        EXPECT_NEAR(InputTestState::BeatPulse(c.time, c.beat), c.pulse, 1e-4f) << c.time << " s, beat " << c.beat;
    }
    EXPECT_EQ(InputTestState::PictureSize(InputTestState::BeatPulse(2, 0.5f)), 160);
    EXPECT_NEAR(InputTestState::PictureSize(InputTestState::BeatPulse(2.1f, 0.5f)), 150, 1e-3f);
}

TEST(InputTestPulse, ABeatWithoutLengthNeverPulses) {
    for (const float beat :
         {0.0f, -0.1f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        const float pulse = InputTestState::BeatPulse(1.25f, beat);
        EXPECT_FALSE(std::isnan(pulse)) << beat;
        EXPECT_EQ(pulse, 0) << beat;
    }
}

}  // namespace
}  // namespace tavrolo
