#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/dance/judging/controller_event.h"
#include "game/services/song/song.h"
#include "game/tools/songeditor/event_time_track.h"
#include "game/tools/songeditor/song_editor.h"
#include "platform/input/input_collector.h"
#include "support/engine_test.h"

namespace tavrolo {

/// The editor, active and stopped, over a song without music whose steps the test adds. Each step of the engine
/// updates the editor, as a dance would; there is no graphics, and the back buffer is 1024 x 768. With the start
/// window of 20 seconds a second is about 48 pixels of the track, so a step of the usual half second can be taken by
/// its middle and by either end.
class EditorTest : public EngineTest {
protected:
    static constexpr float kBeat = 0.5f;

    EditorTest();
    ~EditorTest() override;

    /// In the song's order; call `Rebuild` once they are all there.
    ControllerEvent& AddStep(float time, float duration = 0.5f, int lane = 0,
                             InputType type = InputType::LeftStickLeft);
    void Rebuild();

    static SongEditor& Editor() { return SongEditor::Instance(); }
    static EventTimeTrack& Track() { return Editor().GetTimeTrack(); }
    static Song& TheSong() { return Song::Instance(); }

    /// The middle of a lane of the time track at a time of the song.
    static Vector2 TrackPoint(float time, int lane = 0);
    void MoveTo(const Vector2& point);
    void Press(MouseButton button, bool down);
    void Drag(const Vector2& from, const Vector2& to, MouseButton button = MouseButton::Left);
    void Click(const Vector2& at, MouseButton button = MouseButton::Left);
    /// A key pressed for one frame, with others held.
    void Tap(Key key, std::initializer_list<Key> held = {});
    void TurnWheel(float notches, bool withControl);

    /// The times of the selected events, in selection order.
    static std::vector<float> SelectedTimes();
};

}  // namespace tavrolo
