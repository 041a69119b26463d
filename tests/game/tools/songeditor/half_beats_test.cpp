#include "game/tools/songeditor/half_beats.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tavrolo {
namespace {

constexpr float kBeat = 0.5f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

struct Case {
    float time;
    float secondsPerBeat;
    float cursor;
    float event;
};

// The grid is a quarter of a second; the two part only where a time lies halfway.
constexpr Case kCases[] = {
    {0, kBeat, 0, 0},
    {0.25f, kBeat, 0.25f, 0.25f},
    {0.3f, kBeat, 0.25f, 0.25f},
    {0.375f, kBeat, 0.5f, 0.25f},
    {0.45f, kBeat, 0.5f, 0.5f},
    {100.1f, kBeat, 100, 100},
    {-0.4f, kBeat, 0, -0.25f},
    {0.3f, 0, 0.3f, 0.3f},
    {0.3f, -1, 0.3f, 0.3f},
    {0.3f, kInfinity, 0.3f, 0.3f},
    {0.3f, kNan, 0.3f, 0.3f},
};

TEST(HalfBeats, TheCursorSnapsUpFromHalfwayAndEventsDown) {
    for (const auto& [time, secondsPerBeat, cursor, event] : kCases) {
        SCOPED_TRACE(testing::Message() << time << " at " << secondsPerBeat);
        EXPECT_NEAR(half_beats::SnapCursor(time, secondsPerBeat), cursor, 1e-4f);
        EXPECT_NEAR(half_beats::SnapEvent(time, secondsPerBeat), event, 1e-4f);
    }
}

}  // namespace
}  // namespace tavrolo
