#include "game/tools/songeditor/event_tool_box.h"

#include <sstream>

#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/judging/gesture_event.h"
#include "game/services/rules/game_logic.h"
#include "game/tools/songeditor/editor_fixture.h"
#include "game/tools/songeditor/event_strip.h"

namespace tavrolo {
namespace {

class EventToolBoxTest : public EditorTest {
protected:
    static EventToolBox& Box() { return Editor().GetToolBox(); }

    /// The gestures' pictures may be missing from the data, which a gesture event reports; nothing else may be.
    void TakeMissingGesturePictures() {
        std::istringstream reports(TakeReports());
        for (std::string line; std::getline(reports, line);) {
            EXPECT_THAT(line, testing::MatchesRegex("Couldn't load texture '.*/Hud/Actions/.*Gesture.*'!"));
        }
    }

    static void UseDevice(DeviceType device) {
        GameLogic::Instance().SetAllDeviceTypes(device);
        Box().Clear();
        Box().Build();
    }
};

TEST_F(EventToolBoxTest, ThePaletteAndTheKindOfNewEventsFollowTheFirstPlayersDevice) {
    struct Case {
        DeviceType device;
        size_t entries;
        const char* first;
        bool gesture;
    };
    const Case kCases[] = {
        {DeviceType::Gesture, 20, nullptr, true},          {DeviceType::BalanceBoard, 20, nullptr, true},
        {DeviceType::Controller, 8, "LStick Left", false}, {DeviceType::Keyboard, 8, "LStick Left", false},
        {DeviceType::DanceMat, 4, "DanceMat Left", false}, {DeviceType::SharedKeyboard, 4, "DanceMat Left", false},
    };
    for (const Case& each : kCases) {
        SCOPED_TRACE(static_cast<int>(each.device));
        UseDevice(each.device);
        ASSERT_EQ(Box().GetEntries().size(), each.entries);
        const String first = each.first ? String(each.first) : GestureManager::GetGestureName(0);
        EXPECT_EQ(Box().GetEntries()[0].name, first);
        EXPECT_EQ(Box().GetSelected(), 0);
        const std::unique_ptr<SongEvent> made = Editor().CreateToolBoxEvent();
        EXPECT_EQ(dynamic_cast<GestureEvent*>(made.get()) != nullptr, each.gesture);
        EXPECT_EQ(dynamic_cast<ControllerEvent*>(made.get()) != nullptr, !each.gesture);
    }
    TakeMissingGesturePictures();

    Box().Clear();
    Box().Build();
    Box().Build();
    EXPECT_EQ(Box().GetEntries().size(), 8u) << "without a clear the palette holds both";
}

TEST_F(EventToolBoxTest, TheWheelRetypesTheSelectionRoundItsCycleAndStepsThePaletteWithControl) {
    ControllerEvent& stick = AddStep(1, 0.5f, 0, InputType::RightStickDown);
    Rebuild();
    Click(TrackPoint(1.25f));
    TurnWheel(-1, false);
    EXPECT_EQ(stick.GetInputType(), InputType::LeftStickLeft);
    TurnWheel(1, false);
    TurnWheel(1, false);
    EXPECT_EQ(stick.GetInputType(), InputType::RightStickRight);

    // With Ctrl the wheel belongs to the palette, and stops at its ends.
    TurnWheel(1, true);
    EXPECT_EQ(Box().GetSelected(), 0);
    for (int notch = 0; notch < 10; ++notch) TurnWheel(-1, true);
    EXPECT_EQ(Box().GetSelected(), 7);
    EXPECT_EQ(stick.GetInputType(), InputType::RightStickRight);
}

TEST_F(EventToolBoxTest, MatStepsCycleThroughTheMatAndUnknownGesturesStayAsTheyAre) {
    UseDevice(DeviceType::DanceMat);
    ControllerEvent mat;
    mat.SetInputType(InputType::MatDown);
    Box().NextInputKind(mat);
    EXPECT_EQ(mat.GetInputType(), InputType::MatLeft);
    Box().PreviousInputKind(mat);
    EXPECT_EQ(mat.GetInputType(), InputType::MatDown);

    UseDevice(DeviceType::Gesture);
    GestureEvent gesture;
    gesture.SetGestureName(GestureManager::GetGestureName(EventToolBox::kGestureEntryCount - 1));
    Box().NextInputKind(gesture);
    EXPECT_EQ(gesture.GetGestureName(), GestureManager::GetGestureName(0));
    Box().PreviousInputKind(gesture);
    EXPECT_EQ(gesture.GetGestureName(), GestureManager::GetGestureName(EventToolBox::kGestureEntryCount - 1));
    gesture.SetGestureName(GestureManager::GetGestureName(GestureManager::kSlotCount - 1));
    Box().NextInputKind(gesture);
    EXPECT_EQ(gesture.GetGestureName(), GestureManager::GetGestureName(GestureManager::kSlotCount - 1));
    TakeMissingGesturePictures();
}

TEST_F(EventToolBoxTest, AClickOnAnEntryChoosesTheKindOfNewEvents) {
    Rebuild();
    const FloatRect& third = Box().GetEntries()[2].rect;
    Click({third.x + 5, third.y + 5});
    EXPECT_EQ(Box().GetSelected(), 2);
    const auto made = Editor().CreateToolBoxEvent();
    EXPECT_EQ(dynamic_cast<ControllerEvent&>(*made).GetInputType(), InputType::LeftStickRight);
}

}  // namespace
}  // namespace tavrolo
