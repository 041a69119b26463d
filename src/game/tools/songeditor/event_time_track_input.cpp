// The half of `EventTimeTrack` that reads the mouse and the keys.

#include <algorithm>

#include "engine/frame/mouse_cursor.h"
#include "game/services/song/song.h"
#include "game/tools/songeditor/copy_paste_buffer.h"
#include "game/tools/songeditor/editor_input.h"
#include "game/tools/songeditor/event_strip.h"
#include "game/tools/songeditor/event_time_track.h"
#include "game/tools/songeditor/event_tool_box.h"
#include "game/tools/songeditor/half_beats.h"
#include "game/tools/songeditor/song_editor.h"

namespace tavrolo {
namespace {

using namespace editor_input;

/// Seconds of song per second of holding an arrow.
constexpr float kScrubSpeed = 10;
constexpr int kLastZoom = static_cast<int>(std::size(EventTimeTrack::kZoomWindows)) - 1;

void SetCursor(const char* name) {
    MouseCursor::Instance().SetCursor(name);
}

}  // namespace

void EventTimeTrack::HandleInput(float dt) {
    Song& song = Song::Instance();
    const float start = GetStartTime();
    if (song.IsPaused()) {
        if (IsHeld(Key::Left)) {
            editor.SeekTo(std::max(0.0f, start - kScrubSpeed * dt));
        } else if (IsHeld(Key::Right)) {
            editor.SeekTo(std::min(song.GetMusicLength(), start + kScrubSpeed * dt));
        }
    }
    clipboard->HandleInput();

    LayOut();
    const Vector2 mouse = MousePosition();
    RetypeSelection();
    UpdateCursorTime(mouse);
    if (IsPressed(Key::Y)) ToggleSnapping();
    if (song.IsPaused()) {
        if (IsPressed(Key::Up)) zoom = std::min(zoom + 1, kLastZoom);
        if (IsPressed(Key::Down)) zoom = std::max(zoom - 1, 0);
    }
    window = kZoomWindows[zoom];

    if (dragging) {
        if (!WentUp(MouseButton::Left)) return UpdateDrag();
        EndDrag(mouse);
    }
    HandleClick(mouse);
}

void EventTimeTrack::RetypeSelection() const {
    const float wheel = Wheel();
    if (selection.empty() || wheel == 0 || IsControlHeld()) return;
    const EventToolBox& toolBox = editor.GetToolBox();
    for (const EventStrip* strip : selection) {
        wheel < 0 ? toolBox.NextInputKind(strip->GetEvent()) : toolBox.PreviousInputKind(strip->GetEvent());
    }
}

void EventTimeTrack::UpdateCursorTime(const Vector2& mouse) {
    if (!inner.Contains(mouse)) return;
    cursorTime = (mouse.x - inner.x) / inner.width * window + GetStartTime();
    if (snapping) cursorTime = half_beats::SnapCursor(cursorTime, Song::Instance().GetSecondsPerBeat());
    laneUnderMouse = mouse.y > inner.y + inner.height * 0.5f ? 1 : 0;
}

void EventTimeTrack::UpdateDrag() {
    if (selection.empty()) return;
    const bool oneLane = SelectionInOneLane();
    const float delta = cursorTime - lastCursorTime;
    if (delta != 0) moved = true;
    for (const EventStrip* strip : selection) {
        switch (dragMode) {
        case DragMode::Move:
            strip->MoveTime(delta);
            if (oneLane) strip->GetEvent().track = laneUnderMouse;
            SetCursor("pick");
            break;
        case DragMode::LeftEdge:
            // The start moves and the end stays.
            strip->ResizeDuration(-delta);
            strip->MoveTime(delta);
            SetCursor("leftright");
            break;
        case DragMode::RightEdge:
            strip->ResizeDuration(delta);
            SetCursor("leftright");
            break;
        }
    }
    lastCursorTime = cursorTime;
}

void EventTimeTrack::SettleDrag() {
    dragging = false;
    for (const EventStrip* strip : selection) strip->NormalizeSpan();
    // The song plays its events in time order, so a move must put them back in it.
    if (moved) FollowSongOrder();
}

void EventTimeTrack::FinishEdits() {
    creating = false;
    banding = false;
    if (dragging) SettleDrag();
}

void EventTimeTrack::EndDrag(const Vector2& mouse) {
    SettleDrag();
    const auto under = std::ranges::find_if(selection.rbegin(), selection.rend(),
                                            [&](const EventStrip* strip) { return strip->GetRect().Contains(mouse); });
    if (under != selection.rend() && !moved && !IsControlHeld() && !IsShiftHeld()) {
        EventStrip* alone = *under;
        selection = {alone};
    }
}

void EventTimeTrack::HandleClick(const Vector2& mouse) {
    SetCursor("pick");
    for (auto strip = strips.rbegin(); strip != strips.rend(); ++strip) {
        if ((*strip)->HandleMouse()) return ClickStrip(**strip);
    }

    if (WentDown(MouseButton::Left) && inner.Contains(mouse) && !IsControlHeld()) ClearSelection();
    if (WentDown(MouseButton::Right) && !creating && area.Contains(mouse)) {
        creating = true;
        dragStartTime = cursorTime;
    } else if (WentDown(MouseButton::Left) && !banding && area.Contains(mouse)) {
        banding = true;
        dragStartTime = cursorTime;
    }

    if (WentUp(MouseButton::Right) && creating && area.Contains(mouse)) {
        ClearSelection();
        creating = false;
        CreateFromDrag();
    } else if (WentUp(MouseButton::Left) && banding && area.Contains(mouse)) {
        banding = false;
        SelectBand();
    }

    if (IsPressed(Key::Delete)) DeleteSelected();
    if (IsPressed(Key::Q)) SnapSelectionToHalfBeats();
    if (IsPressed(Key::D)) NormalizeShortEvents();
}

void EventTimeTrack::ClickStrip(EventStrip& strip) {
    lastCursorTime = cursorTime;
    dragging = true;
    moved = false;
    if (IsShiftHeld()) {
        SelectRange(strip);
    } else if (IsControlHeld()) {
        IsSelected(&strip) ? RemoveFromSelection(&strip) : AddToSelection(&strip);
    } else if (!IsSelected(&strip)) {
        selection = {&strip};
    }
}

void EventTimeTrack::CreateFromDrag() {
    const float from = dragStartTime;
    const float to = cursorTime;
    if (to == from) return;
    SongEvent* created = Song::Instance().AddEvent(std::min(from, to), std::abs(to - from), laneUnderMouse);
    if (!created) return;
    // The song has sorted its list, so the strips follow it rather than taking the new one last.
    RebuildStrips();
    const auto strip = std::ranges::find(strips, created, [](const auto& each) { return &each->GetEvent(); });
    strip->get()->Update();
    selection = {strip->get()};
}

void EventTimeTrack::SelectBand() {
    const float lo = std::min(dragStartTime, cursorTime);
    const float hi = std::max(dragStartTime, cursorTime);
    for (const auto& strip : strips) {
        const SongEvent& event = strip->GetEvent();
        if (lo <= event.time + event.duration && hi > event.time) {
            AddToSelection(strip.get());
        } else if (!IsControlHeld()) {
            RemoveFromSelection(strip.get());
        }
    }
}

}  // namespace tavrolo
