#include "game/tools/songeditor/song_editor.h"

#include "engine/frame/mouse_cursor.h"
#include "engine/text/text_display.h"
#include "game/dance/judging/gesture_event.h"
#include "game/dance/state/dance_state.h"
#include "game/services/save/game_data.h"
#include "game/tools/songeditor/copy_paste_buffer.h"
#include "game/tools/songeditor/editor_look.h"
#include "game/tools/songeditor/event_strip.h"
#include "game/tools/songeditor/event_time_track.h"
#include "game/tools/songeditor/event_tool_box.h"
#include "game/tools/songeditor/song_mini_time_bar.h"
#include "game/tools/songeditor/song_phase_display.h"
#include "playthrough/playthrough.h"
#include "playthrough/scripted_dancer.h"

namespace tavrolo {
namespace {

using platform::Input;

class SongEditing : public Playthrough {
protected:
    void Enter(bool graphics = true) {
        Launch({"name=DanceState", "Song=angels.wav", "Level=ST1"},
               {.width = 1280, .height = 720, .graphics = graphics, .settings = {"Debug/SongEditor/enabled=true"}});
        ASSERT_TRUE(Top<DanceState>());
        Game().Tap(Key::Return);
        ASSERT_TRUE(Game().RunUntil([&] { return Top<DanceState>()->GetPhase() == DancePhase::Dancing; }, 1));
    }

    static SongEditor& Editor() { return SongEditor::Instance(); }
    static EventTimeTrack& Track() { return Editor().GetTimeTrack(); }
    static Song& TheSong() { return Song::Instance(); }

    /// The middle of a lane of the time track, at a time of the song.
    static Vector2 TrackPoint(float time, int lane = 0) {
        const FloatRect& area = Track().GetArea();
        return {Track().TimeToX(time), area.y + 22 + 33 * static_cast<float>(lane)};
    }

    void MoveTo(const Vector2& point) {
        Input().MoveMouseTo(point.x, point.y);
        Game().Step();
    }

    void Drag(const Vector2& from, const Vector2& to, MouseButton button = MouseButton::Left) {
        MoveTo(from);
        Input().SetMouseButton(button, true);
        Game().Step();
        MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
        MoveTo(to);
        Input().SetMouseButton(button, false);
        Game().Step();
    }

    void Click(const Vector2& at, MouseButton button = MouseButton::Left) { Game().Click(at.x, at.y, button); }

    void WithControl(Key key) {
        Input().SetKey(Key::LeftControl, true);
        Game().Tap(key);
        Input().SetKey(Key::LeftControl, false);
        Game().Step();
    }

    /// The start of a stretch of `seconds` after `after` in which the song has no step.
    static float FindGap(float after, float seconds) {
        float free = after;
        for (const SongEvent* event : TheSong().GetEvents()) {
            if (event->time + event->duration < free) continue;
            if (event->time - free >= seconds) return free;
            free = event->time + event->duration;
        }
        return free;
    }

    static SongEvent* EventAt(float time) {
        for (SongEvent* event : TheSong().GetEvents()) {
            if (std::abs(event->time - time) < 0.01f) return event;
        }
        return nullptr;
    }

    static bool IsOnHalfBeat(float time) {
        const float half = TheSong().GetSecondsPerBeat() / 2;
        const float steps = time / half;
        return std::abs(steps - std::round(steps)) < 1e-3f;
    }

    void DanceUntil(float time) {
        while (TheSong().GetTime() < time && Top<DanceState>()->GetPhase() == DancePhase::Dancing) {
            PressDueSteps();
            Game().Step();
        }
    }
};

TEST_F(SongEditing, EditsStepsOverARunningDanceWhichThenJudgesThemWhereTheyLie) {
    Enter();
    const DancingController& player = *Top<DanceState>()->GetControllers()[0];
    DanceUntil(4);
    const float scoreBefore = player.GetScore();

    Game().Tap(Key::F2);
    ASSERT_TRUE(Editor().IsActive());
    EXPECT_TRUE(MouseCursor::Instance().IsVisible());
    Game().Tap(Key::Space);
    EXPECT_TRUE(Editor().IsStopped());
    EXPECT_TRUE(TheSong().IsPaused());

    // Seek on the play bar, to a quiet stretch of the song.
    const float half = TheSong().GetSecondsPerBeat() / 2;
    const float gap = FindGap(20, 7 * half) + half / 2;
    const FloatRect bar = Editor().GetPlayBar().GetInner();
    Click({bar.x + gap / TheSong().GetMusicLength() * bar.width, bar.y + bar.height / 2});
    EXPECT_NEAR(TheSong().GetTime(), gap, 0.1f);
    EXPECT_TRUE(TheSong().IsPaused());
    const float now = TheSong().GetTime();

    // Create a step by dragging the right button over three half beats of the lower lane.
    const int count = TheSong().GetEventCount();
    Drag(TrackPoint(now + half, 1), TrackPoint(now + 4 * half, 1), MouseButton::Right);
    ASSERT_EQ(TheSong().GetEventCount(), count + 1);
    ASSERT_EQ(Track().GetSelection().size(), 1u);
    SongEvent* created = &Track().GetSelection().front()->GetEvent();
    EXPECT_TRUE(IsOnHalfBeat(created->time));
    EXPECT_NEAR(created->duration, 3 * half, 0.01f);
    EXPECT_EQ(created->track, 1);
    EXPECT_EQ(dynamic_cast<ControllerEvent&>(*created).GetInputType(), InputType::LeftStickLeft);

    // Shorten it from its right edge by a half beat, then drag it into the upper lane and two half beats on.
    const float start = created->time;
    Drag({Track().TimeToX(start + 3 * half) - 3, TrackPoint(0, 1).y}, TrackPoint(start + 2 * half, 1));
    EXPECT_NEAR(created->duration, 2 * half, 0.01f);
    Drag(TrackPoint(start + half, 1), TrackPoint(start + 3 * half, 0));
    EXPECT_NEAR(created->time, start + 2 * half, 0.01f);
    EXPECT_EQ(created->track, 0);
    EXPECT_TRUE(std::ranges::is_sorted(TheSong().GetEvents(), {}, &SongEvent::time));

    // Without snapping a drag lands between half beats, and Q puts it back on one.
    Game().Tap(Key::Y);
    EXPECT_FALSE(Track().IsSnapping());
    Drag(TrackPoint(created->time + half), TrackPoint(created->time + 1.4f * half));
    EXPECT_FALSE(IsOnHalfBeat(created->time));
    Game().Tap(Key::Q);
    EXPECT_TRUE(IsOnHalfBeat(created->time));
    Game().Tap(Key::Y);
    const float edited = created->time;

    // Copy it and paste it two seconds later, then delete the copy.
    Click(TrackPoint(edited + 0.2f));
    ASSERT_EQ(Track().GetSelection().size(), 1u);
    WithControl(Key::C);
    ASSERT_EQ(Track().GetClipboard().GetEvents().size(), 1u);
    // The clipboard lists the copy in its first row, (60, 55) and 230 x 20, with the next row 22 pixels below: the name
    // must stand within its row, as it does in the editor's face. In the game's default face it runs into the next.
    {
        const Image shown = Game().Capture();
        const auto whiteIn = [&](int top, int bottom) {
            int white = 0;
            for (int y = top; y < bottom; ++y) {
                for (int x = 60; x < 290; ++x) {
                    const Color32 pixel = shown.GetPixel(x, y);
                    white += pixel.R() > 235 && pixel.G() > 235 && pixel.B() > 235;
                }
            }
            return white;
        };
        EXPECT_GT(whiteIn(55, 75), 20) << "the copy's name is not shown";
        EXPECT_EQ(whiteIn(77, 99), 0) << "the copy's name runs out of its row";
    }
    MoveTo(TrackPoint(edited + 2));
    const float pasteAt = Track().GetCursorTime();
    WithControl(Key::V);
    ASSERT_EQ(TheSong().GetEventCount(), count + 2);
    SongEvent* pasted = EventAt(pasteAt);
    ASSERT_TRUE(pasted);
    EXPECT_NE(pasted->GetName(), created->GetName());
    Click(TrackPoint(pasteAt + 0.2f));
    Look("song_editor");
    Game().Tap(Key::Delete);
    EXPECT_EQ(TheSong().GetEventCount(), count + 1);
    EXPECT_FALSE(EventAt(pasteAt));

    // Move the start of the first verse to the play position.
    const FloatRect phases = Editor().GetPhaseBar().GetInner();
    const float verseAt = 30;
    Click({phases.x + phases.width / 2, phases.y + 5}, MouseButton::Right);
    EXPECT_EQ(Editor().GetPhaseBar().GetChosenPhase(), static_cast<int>(SongPhase::VerseA));
    Click({phases.x + verseAt / TheSong().GetMusicLength() * phases.width, phases.y + 5});
    EXPECT_NEAR(TheSong().GetRecord().phaseStartTimes[static_cast<int>(SongPhase::VerseA)], verseAt, 0.5f);

    // Closing plays on from here; the step that was made is danced and judged at its new time.
    const auto* step = dynamic_cast<const ControllerEvent*>(created);
    ASSERT_TRUE(step);
    EXPECT_EQ(player.GetScore(), scoreBefore);
    Game().Tap(Key::F2);
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_FALSE(TheSong().IsPaused());
    DanceUntil(edited + 1.5f);
    EXPECT_EQ(step->GetResult(0), InputEvent::Result::Hit);
    // A hold is judged as it ends.
    EXPECT_GT(step->GetHitTime(0), edited);
    EXPECT_LT(step->GetHitTime(0), edited + step->duration + 0.1f);
    EXPECT_GT(player.GetScore(), scoreBefore);
}

TEST_F(SongEditing, NobodyIsJudgedOrFailsWhileTheEditorIsOpenAndTheDanceRecordsNoResult) {
    Enter(false);
    const DanceState& dance = *Top<DanceState>();
    const int song = TheSong().GetRecord().index;
    Game().Tap(Key::F2);
    ASSERT_TRUE(Editor().IsActive());
    // Standing still for long enough to fail, and past many steps.
    Game().RunFor(20);
    EXPECT_EQ(dance.GetPhase(), DancePhase::Dancing);
    EXPECT_EQ(dance.GetControllers()[0]->GetCombo(), 0);

    Game().Tap(Key::F2);
    ASSERT_FALSE(Editor().IsActive());
    while (dance.GetPhase() == DancePhase::Dancing) {
        PressDueSteps();
        Game().Step();
    }
    ASSERT_GT(dance.GetControllers()[0]->GetScore(), 0);
    ASSERT_TRUE(Game().RunUntil([&] { return dance.GetPhase() == DancePhase::Results; }, 20));
    Game().RunFor(1);
    Game().Tap(Key::Escape);
    ASSERT_TRUE(Game().RunUntil([&] { return !Top<DanceState>(); }, 20));
    const HighScoresData& scores = GameData::Instance().GetHighScores(GameMode::Quickplay);
    EXPECT_EQ(scores.GetTable(ControlCategory::GestureOrKeyboard, song)[0].score, 0u);
}

TEST_F(SongEditing, GestureDancesGetAPaletteOfGesturesThatFitsItsPanel) {
    Launch({"name=DanceState", "Song=angels.wav", "Level=ST1", "Control=gesture"},
           {.width = 1280, .height = 720, .settings = {"Debug/SongEditor/enabled=true"}});
    Game().Tap(Key::Return);
    ASSERT_TRUE(Game().RunUntil([&] { return Top<DanceState>()->GetPhase() == DancePhase::Dancing; }, 5));
    Game().RunFor(3);
    Game().Tap(Key::F2);
    Game().Tap(Key::Space);
    const EventToolBox& palette = Editor().GetToolBox();
    ASSERT_EQ(palette.GetEntries().size(), static_cast<size_t>(EventToolBox::kGestureEntryCount));
    EXPECT_LE(palette.GetEntries().back().rect.Bottom(), palette.GetArea().Bottom());
    // So do their names, which in the game's default face would be taller than their rows.
    for (const EventToolBox::Entry& entry : palette.GetEntries()) {
        RichTextHandle name = TextDisplay::Instance().CreateText(editor_look::InEditorFace(entry.name));
        TextDisplay::Instance().LayoutText(*name, entry.rect.width, entry.rect.height);
        EXPECT_LE(name->GetHeight(), entry.rect.height) << entry.name;
    }
    Drag(TrackPoint(TheSong().GetTime() + 1), TrackPoint(TheSong().GetTime() + 3), MouseButton::Right);
    ASSERT_EQ(Track().GetSelection().size(), 1u);
    EXPECT_TRUE(dynamic_cast<const GestureEvent*>(&Track().GetSelection().front()->GetEvent()));
    Look("song_editor_gestures");
}

TEST_F(SongEditing, TheEditorStaysShutWithoutTheSetting) {
    Launch({"name=DanceState", "Song=angels.wav", "Level=ST1"}, {.width = 1280, .height = 720, .graphics = false});
    Game().Tap(Key::Return);
    ASSERT_TRUE(Game().RunUntil([&] { return Top<DanceState>()->GetPhase() == DancePhase::Dancing; }, 1));
    Game().Tap(Key::F2);
    EXPECT_FALSE(Editor().IsActive());
}

}  // namespace
}  // namespace tavrolo
