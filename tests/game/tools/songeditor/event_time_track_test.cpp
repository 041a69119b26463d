#include <algorithm>

#include "game/tools/songeditor/editor_fixture.h"
#include "game/tools/songeditor/event_strip.h"
#include "game/tools/songeditor/event_tool_box.h"

namespace tavrolo {
namespace {

using EventTimeTrackTest = EditorTest;
using platform::Input;
using testing::ElementsAre;

TEST_F(EventTimeTrackTest, ARightDragCreatesAnEventOfThePalettesKindOverItsSpanEitherWay) {
    Rebuild();
    // Backwards, and so made from the release to the press, in the lower lane.
    Drag(TrackPoint(3, 1), TrackPoint(1.5f, 1), MouseButton::Right);
    ASSERT_EQ(TheSong().GetEventCount(), 1);
    const auto& made = dynamic_cast<const ControllerEvent&>(*TheSong().GetEvent(0));
    EXPECT_FLOAT_EQ(made.time, 1.5f);
    EXPECT_FLOAT_EQ(made.duration, 1.5f);
    EXPECT_EQ(made.track, 1);
    EXPECT_EQ(made.GetInputType(), InputType::LeftStickLeft);
    EXPECT_THAT(SelectedTimes(), ElementsAre(1.5f));

    // Nothing for a drag of no length, nor without a chosen kind.
    Drag(TrackPoint(5), TrackPoint(5), MouseButton::Right);
    Editor().GetToolBox().Clear();
    Editor().GetToolBox().Select(-1);
    Drag(TrackPoint(6), TrackPoint(8), MouseButton::Right);
    EXPECT_EQ(TheSong().GetEventCount(), 1);
}

TEST_F(EventTimeTrackTest, AGroupMovesTogetherAndAClickWithoutAMoveKeepsOnlyTheClickedEvent) {
    AddStep(1);
    AddStep(2);
    AddStep(4);
    Rebuild();
    Drag(TrackPoint(0.5f), TrackPoint(2.5f));
    EXPECT_THAT(SelectedTimes(), ElementsAre(1, 2));

    // A move past a later event puts the song back in time order.
    Drag(TrackPoint(1.25f), TrackPoint(4.25f));
    EXPECT_THAT(SelectedTimes(), ElementsAre(4, 5));
    std::vector<float> times;
    for (const SongEvent* event : TheSong().GetEvents()) times.push_back(event->time);
    EXPECT_THAT(times, ElementsAre(4, 4, 5));
    EXPECT_EQ(&Track().GetStrips()[2]->GetEvent(), TheSong().GetEvent(2));

    Click(TrackPoint(5.25f));
    EXPECT_THAT(SelectedTimes(), ElementsAre(5));
}

TEST_F(EventTimeTrackTest, ALeftEdgeDraggedPastTheRightEndsAsTheSameSpanTheRightWayRound) {
    SongEvent& step = AddStep(2, 1);
    Rebuild();
    Drag({Track().TimeToX(2) + 2, TrackPoint(2).y}, TrackPoint(4));
    EXPECT_FLOAT_EQ(step.time, 3);
    EXPECT_FLOAT_EQ(step.duration, 1);
}

TEST_F(EventTimeTrackTest, ASelectionInOneLaneFollowsTheMouseAndOneAcrossBothKeepsItsLanes) {
    SongEvent& alone = AddStep(1, 0.5f, 0);
    SongEvent& lower = AddStep(2, 0.5f, 1);
    SongEvent& upper = AddStep(3, 0.5f, 0);
    Rebuild();
    Drag(TrackPoint(1.25f), TrackPoint(1.25f, 1));
    EXPECT_EQ(alone.track, 1);

    Drag(TrackPoint(1.9f), TrackPoint(3.6f));
    ASSERT_EQ(Track().GetSelection().size(), 2u);
    Drag(TrackPoint(2.25f, 1), TrackPoint(2.75f, 0));
    EXPECT_EQ(lower.track, 1);
    EXPECT_EQ(upper.track, 0);
    EXPECT_FLOAT_EQ(upper.time, 3.5f);
}

TEST_F(EventTimeTrackTest, ShiftSelectsTheRangeInTheLaneOfASelectionThatKeepsToOne) {
    AddStep(1, 0.5f, 0);
    AddStep(2, 0.5f, 1);
    AddStep(3, 0.5f, 0);
    AddStep(4, 0.5f, 0);
    Rebuild();
    Click(TrackPoint(1.25f));
    Input().SetKey(Key::LeftShift, true);
    Click(TrackPoint(3.25f));
    Input().SetKey(Key::LeftShift, false);
    std::vector<float> times = SelectedTimes();
    std::ranges::sort(times);
    EXPECT_THAT(times, ElementsAre(1, 3));
}

TEST_F(EventTimeTrackTest, DeleteQAndDEditTheSongAndLeaveStripsForWhatRemains) {
    AddStep(1.1f, 0.2f);
    AddStep(2.4f, 2);
    AddStep(3.3f, 0.2f);
    Rebuild();

    // Q takes each selected event to the nearer half beat.
    Drag(TrackPoint(0.5f), TrackPoint(4.9f));
    Tap(Key::Q);
    std::vector<float> times;
    for (const SongEvent* event : TheSong().GetEvents()) times.push_back(event->time);
    EXPECT_THAT(times, ElementsAre(1, 2.5f, 3.25f));
    EXPECT_TRUE(Track().GetSelection().empty());

    // D shortens what is shorter than a beat and more, selected or not, and keeps the holds.
    Tap(Key::D);
    EXPECT_FLOAT_EQ(TheSong().GetEvent(0)->duration, 0.25f);
    EXPECT_FLOAT_EQ(TheSong().GetEvent(1)->duration, 2);

    Click(TrackPoint(2.6f));
    Tap(Key::Delete);
    ASSERT_EQ(TheSong().GetEventCount(), 2);
    ASSERT_EQ(Track().GetStrips().size(), 2u);
    EXPECT_EQ(&Track().GetStrips()[1]->GetEvent(), TheSong().GetEvent(1));
    EXPECT_TRUE(Track().GetSelection().empty());
}

TEST_F(EventTimeTrackTest, ArrowsScrubAndZoomOnlyWhileTheSongIsHeld) {
    Rebuild();
    Editor().SeekTo(4);
    Tap(Key::Up);
    EXPECT_FLOAT_EQ(Track().GetWindow(), 30);
    Input().SetKey(Key::Left, true);
    Step(30);
    Input().SetKey(Key::Left, false);
    EXPECT_NEAR(TheSong().GetTime(), 0, 1e-4f);
    EXPECT_TRUE(TheSong().IsPaused());

    Editor().Play();
    Tap(Key::Down);
    EXPECT_FLOAT_EQ(Track().GetWindow(), 30);
}

}  // namespace
}  // namespace tavrolo
