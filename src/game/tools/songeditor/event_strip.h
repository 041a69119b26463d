#pragma once

#include "engine/foundation/math/rect.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class EventTimeTrack;
class SongEvent;

/// One song event on the time track: its place on screen, which part of it the mouse is over, and how it is drawn.
/// The song owns the event and the track owns the strip; the track makes new strips whenever the song's list changes.
class EventStrip {
public:
    /// Which part of the strip the mouse is over.
    enum class Zone { None, Body, LeftEdge, RightEdge };

    EventStrip(EventTimeTrack& track, SongEvent& event) : track(track), event(event) {}

    /// Lays the strip out on the track.
    void Update();
    /// True when the left button went down on the strip in this frame, which also chooses how the drag works.
    bool HandleMouse();
    void Render() const;
    void DrawSelection() const;

    /// In seconds.
    void MoveTime(float delta) const;
    void ResizeDuration(float delta) const;
    /// Turns a negative duration round, so that the event keeps its span.
    void NormalizeSpan() const;

    SongEvent& GetEvent() const { return event; }
    const FloatRect& GetRect() const { return rect; }

private:
    EventTimeTrack& track;
    SongEvent& event;
    FloatRect rect;
    Zone zone = Zone::None;
};

}  // namespace tavrolo
