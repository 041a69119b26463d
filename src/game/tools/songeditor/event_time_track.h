#pragma once

#include <memory>
#include <vector>

#include "engine/foundation/math/rect.h"
#include "engine/foundation/non_copyable.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class CopyPasteBuffer;
class EventStrip;
class SongEditor;
class SongEvent;

/// The editor's main panel: a window of a few seconds of the song that starts at the play position, with a strip for
/// every event in two lanes, a beat grid and the line under the mouse. Here events are selected, moved, resized,
/// created, snapped and deleted.
///
/// It owns its strips, one for each of the song's events in the song's order, and the clipboard. Strips only point to
/// events, so whatever changes the song's list must be followed by `SongEditor::Reset`. Times are in seconds, places
/// in back-buffer pixels.
class EventTimeTrack : NonCopyable {
public:
    /// What a drag on a strip changes.
    enum class DragMode { Move, LeftEdge, RightEdge };

    static constexpr float kZoomWindows[] = {5, 10, 20, 30, 50};
    static constexpr int kStartZoom = 2;
    /// The column left of the play position, which shows a little of what has passed.
    static constexpr float kLabelMargin = 50;

    explicit EventTimeTrack(SongEditor& editor);
    ~EventTimeTrack();

    /// Lays the track out and adds a strip for each of the song's events, after those there are.
    void Build();
    /// Strips for exactly the song's events, none selected.
    void RebuildStrips();
    /// No strips, no selection, nothing on the clipboard.
    void Clear();

    void Update();
    void HandleInput(float dt);
    void Render() const;

    /// These change the song, and all but `SelectRange` then rebuild the strips. Nothing happens without a selection.
    void DeleteSelected();
    /// Adds the strips between the selection and `strip`, in one lane when the selection keeps to it.
    void SelectRange(const EventStrip& strip);
    void SnapSelectionToHalfBeats();
    /// Every event shorter than a beat, selected or not, becomes half a beat long.
    void NormalizeShortEvents();
    /// Ends what the mouse has begun, for a host that closes the editor with a button still down: a strip drag as its
    /// release would, leaving the song in time order; a creation or a band is dropped.
    void FinishEdits();

    void ClearSelection() { selection.clear(); }
    void AddToSelection(EventStrip* strip);
    void RemoveFromSelection(EventStrip* strip);
    bool IsSelected(const EventStrip* strip) const;
    /// Whether there is a selection and all of it lies in the lane of its first event.
    bool SelectionInOneLane() const;
    const std::vector<EventStrip*>& GetSelection() const { return selection; }
    const std::vector<std::unique_ptr<EventStrip>>& GetStrips() const { return strips; }

    const FloatRect& GetArea() const { return area; }
    /// The song time at the play position, where the window starts.
    static float GetStartTime();
    float GetWindow() const { return window; }
    float TimeToX(float time) const;
    float DurationToWidth(float duration) const;
    /// The time under the mouse, last known; it is also where the clipboard pastes.
    float GetCursorTime() const { return cursorTime; }
    bool IsSnapping() const { return snapping; }
    void ToggleSnapping() { snapping = !snapping; }
    void SetDragMode(DragMode mode) { dragMode = mode; }

    CopyPasteBuffer& GetClipboard() const { return *clipboard; }
    SongEditor& GetEditor() const { return editor; }

private:
    void LayOut();
    void AddStrips();
    void RetypeSelection() const;
    void UpdateCursorTime(const Vector2& mouse);
    void UpdateDrag();
    void EndDrag(const Vector2& mouse);
    /// Turns the dragged spans the right way round and, after a move, puts the song back in time order.
    void SettleDrag();
    void HandleClick(const Vector2& mouse);
    void ClickStrip(EventStrip& strip);
    void CreateFromDrag();
    void SelectBand();
    /// After times changed: puts the song's events, and the strips with them, back in time order.
    void FollowSongOrder();
    float BandWidth() const;
    void DrawBeatGrid() const;
    void DrawDrags() const;
    void DrawTexts() const;

    SongEditor& editor;
    std::unique_ptr<CopyPasteBuffer> clipboard;
    FloatRect area;
    FloatRect inner;
    std::vector<std::unique_ptr<EventStrip>> strips;
    std::vector<EventStrip*> selection;

    float window = kZoomWindows[kStartZoom];
    int zoom = kStartZoom;
    float cursorTime = 0;
    bool snapping = true;
    /// 0 for the upper lane, 1 for the lower.
    int laneUnderMouse = 0;

    bool creating = false;
    bool banding = false;
    bool dragging = false;
    bool moved = false;
    DragMode dragMode = DragMode::Move;
    /// Where creation or banding began, and where the last drag step was, both as cursor times.
    float dragStartTime = 0;
    float lastCursorTime = 0;
};

}  // namespace tavrolo
