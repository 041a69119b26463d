#include "game/tools/songeditor/song_editor_host.h"

#include <algorithm>

#include "game/tools/songeditor/editor_fixture.h"

namespace tavrolo {
namespace {

using SongEditorHostTest = EditorTest;

TEST_F(SongEditorHostTest, ClosingInTheMiddleOfADragLeavesTheStepsWhereTheDanceCanFindThem) {
    SongEvent& moved = AddStep(1);
    SongEvent& resized = AddStep(3, 1);
    Rebuild();

    // The first step carried past the second, and the editor closed before the button comes up.
    MoveTo(TrackPoint(1.25f));
    Press(MouseButton::Left, true);
    MoveTo(TrackPoint(5.25f));
    ASSERT_FLOAT_EQ(moved.time, 5);
    SongEditorHost::Instance().Close();
    EXPECT_TRUE(std::ranges::is_sorted(TheSong().GetEvents(), {}, &SongEvent::time));
    EXPECT_EQ(TheSong().GetEvent(1), &moved);
    Press(MouseButton::Left, false);

    // A left edge carried past its right end turns round, and keeps the span that it then covers.
    Editor().SetActive(true);
    Editor().Pause();
    MoveTo({Track().TimeToX(3) + 2, TrackPoint(3).y});
    Press(MouseButton::Left, true);
    MoveTo(TrackPoint(6));
    SongEditorHost::Instance().Close();
    EXPECT_FLOAT_EQ(resized.time, 4);
    EXPECT_FLOAT_EQ(resized.duration, 2);
    EXPECT_EQ(TheSong().GetEvent(1), &moved);
}

}  // namespace
}  // namespace tavrolo
