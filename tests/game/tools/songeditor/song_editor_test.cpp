#include "game/tools/songeditor/song_editor.h"

#include "game/services/song/song_list.h"
#include "game/tools/songeditor/editor_fixture.h"
#include "game/tools/songeditor/event_strip.h"
#include "game/tools/songeditor/song_mini_time_bar.h"
#include "game/tools/songeditor/song_phase_display.h"

namespace tavrolo {
namespace {

using SongEditorTest = EditorTest;
using platform::Input;

TEST_F(SongEditorTest, DoesNothingWhileInactiveAndThePlayKeyTakesItsWholeFrame) {
    AddStep(1);
    Rebuild();
    Editor().SetActive(false);
    Tap(Key::Space);
    EXPECT_TRUE(Editor().IsStopped());

    // The click that comes with the play key reaches no panel.
    Editor().SetActive(true);
    MoveTo(TrackPoint(1.25f));
    Input().SetKey(Key::Space, true);
    Press(MouseButton::Left, true);
    EXPECT_FALSE(Editor().IsStopped());
    EXPECT_FALSE(TheSong().IsPaused());
    EXPECT_TRUE(Track().GetSelection().empty());
}

TEST_F(SongEditorTest, ResetGivesStripsForTheSongsEventsAndNoSelection) {
    AddStep(1);
    SongEvent& second = AddStep(2);
    Rebuild();
    Click(TrackPoint(1.25f));
    ASSERT_EQ(Track().GetSelection().size(), 1u);
    TheSong().RemoveEvent(&second);
    Editor().Reset();
    ASSERT_EQ(Track().GetStrips().size(), 1u);
    EXPECT_EQ(&Track().GetStrips().front()->GetEvent(), TheSong().GetEvent(0));
    EXPECT_TRUE(Track().GetSelection().empty());
}

TEST_F(SongEditorTest, SeekingLeavesTheSongHeldWhereverItWas) {
    Rebuild();
    Editor().Play();
    Editor().SeekTo(3);
    EXPECT_TRUE(Editor().IsStopped());
    EXPECT_TRUE(TheSong().IsPaused());
    EXPECT_FLOAT_EQ(TheSong().GetTime(), 3);
    Editor().Pause();
    Editor().Play();
    EXPECT_FALSE(Editor().IsStopped());
    EXPECT_FALSE(TheSong().IsPaused());
}

TEST_F(SongEditorTest, ThePhaseBarChoosesAPhaseRoundItsTenAndSetsItsStartInBothRecords) {
    SongDescription listed;
    listed.name = "edited.wav";
    SongList::Instance().GetSettings().songs.push_back(listed);
    TheSong().GetRecord().name = listed.name;
    Rebuild();
    const FloatRect bar = Editor().GetPhaseBar().GetInner();
    const Vector2 middle{bar.x + bar.width / 2, bar.y + 5};
    for (int click = 0; click < kSongPhaseCount + 2; ++click) Click(middle, MouseButton::Right);
    EXPECT_EQ(Editor().GetPhaseBar().GetChosenPhase(), 2);

    // Without music the song has no length, so any click sets the start to 0.
    Click(middle);
    EXPECT_EQ(TheSong().GetRecord().phaseStartTimes[2], 0);
    EXPECT_EQ(SongList::Instance().FindSong(listed.name)->phaseStartTimes[2], 0);
    EXPECT_EQ(TheSong().GetRecord().phaseStartTimes[1], -1);
}

}  // namespace
}  // namespace tavrolo
