#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/gestures/synthetic_motion.h"
#include "support/sandbox.h"

namespace tavrolo {
namespace {

constexpr float kFrame = 1 / 60.0f;
constexpr float kSongBeat = 0.5f;
constexpr float kDancedBeat = 0.6f;  // Not the song's, so that a recognizer has to measure it.

using namespace synthetic;

class GestureTest : public SandboxTest {
protected:
    GestureTest() {
        RegisterGestureClasses();
        Start();
    }

    void Start() {
        manager.Init();
        manager.SetSecondsPerBeat(kSongBeat);
        manager.SetPlayerEnabled(0, true);
    }

    void Dance(Motion motion, float seconds) {
        const unsigned device = manager.GetActiveGesture(0)->GetDeviceIndex();
        for (float time = 0; time < seconds; time += kFrame) {
            Feed(device, motion, time / kDancedBeat);
            manager.Update(kFrame);
        }
    }

    const Gesture& Attempt(const char* move, Motion motion) {
        Start();
        manager.SetActiveGesture(move);
        Dance(motion, 9);
        return *manager.GetActiveGesture(0);
    }

    GestureManager& manager = GestureManager::Instance();
};

TEST_F(GestureTest, EachMoveKnowsItsOwnMotionFromAWrongOneAndFromStillness) {
    const struct {
        const char* move;
        Motion right, wrong;
        float interval = kDancedBeat;
    } cases[] = {
        {"MiddleLeftRightGesture", Sideways, Vertical},  {"BottomLeftRightGesture", Sideways, Vertical},
        {"TopLeftRightGesture", Sideways, Twisting},     {"ClapGesture", Clapping, Sideways},
        {"AssClapGesture", LowClap, Clapping},           {"PirouetteGesture", HighCircle, LowCircle, kSongBeat},
        {"MiddleSpinGesture", MidCircle, LowCircle},     {"TopSpinGesture", HighCircle, LowCircle},
        {"BottomSpinGesture", LowCircle, HighCircle},    {"SwingDownGesture", Stroking, Twisting},
        {"ConductGesture", Stroking, Clapping},          {"BackForthGesture", Sideways, Vertical},
        {"UpDownGesture", Vertical, Sideways},           {"TopWaveGesture", Sideways, Vertical},
        {"StraightVerticalGesture", Vertical, Sideways}, {"AirGuitarGesture", Strumming, Twisting},
        {"QuorvelGesture", Vertical, Twisting},          {"TwistGesture", Twisting, Sideways},
        {"WindshieldWipeGesture", Sideways, Twisting},   {"AirGuitarGestureWbc", Stamping, Leaning},
        {"TopWaveGestureWbc", Leaning, Stamping},        {"TopSpinGestureWbc", Leaning, Stamping},
        {"ClapGestureWbc", Stamping, Leaning},
    };
    for (const auto& [move, right, wrong, interval] : cases) {
        SCOPED_TRACE(move);
        const Gesture& gesture = Attempt(move, right);
        EXPECT_TRUE(gesture.IsRecognised());
        EXPECT_NEAR(gesture.GetInterval(), interval, kFrame);
        EXPECT_NEAR(gesture.GetExpectedInterval(1), interval, kFrame);
        EXPECT_FALSE(Attempt(move, wrong).IsRecognised());
        EXPECT_FALSE(Attempt(move, Still).IsRecognised());
    }
}

TEST_F(GestureTest, TwoMovesAreNeverRecognised) {
    EXPECT_FALSE(Attempt("PirouetteGestureWbc", Leaning).IsRecognised());
    EXPECT_FALSE(Attempt("HipShakeGesture", Swaying).IsRecognised());
    EXPECT_GT(Attempt("HipShakeGesture", Swaying).GetValue(), 0.9f);
    EXPECT_LT(Attempt("HipShakeGesture", Sideways).GetValue(), 0.1f);
    EXPECT_LT(Attempt("HipShakeGesture", Still).GetValue(), 0.1f);
}

TEST_F(GestureTest, StoppingLosesTheMoveAndOnlyAChangeOfMoveStartsAfresh) {
    const Gesture& gesture = Attempt("UpDownGesture", Vertical);
    manager.SetActiveGesture("UpDownGesture");
    manager.SetActiveGesture("clapgesture");
    Dance(Still, 0.2f);
    EXPECT_TRUE(gesture.IsRecognised());
    Dance(Still, 0.1f);
    EXPECT_FALSE(gesture.IsRecognised());
    EXPECT_EQ(manager.GetActiveGesture(1)->GetValue(), 1) << "A disabled player is not watched";

    manager.SetActiveSlot(25);
    EXPECT_EQ(manager.GetActiveGesture(0), nullptr);
    manager.SetActiveGesture("UpDownGesture");
    EXPECT_EQ(gesture.GetInterval(), -1);
    EXPECT_EQ(gesture.GetExpectedInterval(0), -1);
}

TEST(GestureSlots, GiveTheBoardItsOwnMoves) {
    EXPECT_EQ(GestureManager::FindSlot("clapgesture"), 3);
    EXPECT_EQ(GestureManager::GetBoardVariantName("ConductGesture"), "PirouetteGestureWbc");
    EXPECT_EQ(GestureManager::GetBoardVariantName("TopSpinGesture"), "TopSpinGestureWbc");
    for (const char* same : {"PirouetteGesture", "ClapGestureWbc", "Unknown"}) {
        EXPECT_EQ(GestureManager::GetBoardVariantName(same), same);
    }
}

TEST(InputUtil, TheRestPoseHasAFrameToo) {
    const Vector3 v = InputUtil::ToReferenceFrame({3, 0, 4}, kAxisZ, false);
    EXPECT_FLOAT_EQ(v.y, 4);
    EXPECT_FLOAT_EQ(v.Length(), 5);
}

}  // namespace
}  // namespace tavrolo
