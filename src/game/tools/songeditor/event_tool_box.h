#pragma once

#include <memory>
#include <vector>

#include "engine/foundation/math/rect.h"
#include "engine/foundation/string.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class SongEvent;

/// The palette of kinds that new events get: the gestures, the stick directions or the mat directions, by the first
/// player's kind of device. Its chosen entry decides what `Song::AddEvent` makes, and it retypes events on the wheel.
class EventToolBox {
public:
    /// A gesture entry has no input type.
    static constexpr int kGestureEntry = -1;
    /// The gesture manager names this many slots for the palette.
    static constexpr int kGestureEntryCount = 20;

    struct Entry {
        String name;
        int inputType = kGestureEntry;
        FloatRect rect;
    };

    /// Adds the first player's entries after those there are; a change of device wants a `Clear` first.
    void Build();
    void Clear() { entries.clear(); }
    /// The palette depends on the device, not on the song's events, so a changed list leaves it as it is.
    void Reset() {}

    void HandleInput();
    void Render() const;

    /// Null without a chosen entry or for an unknown kind of device. The caller owns the event.
    std::unique_ptr<SongEvent> CreateEvent() const;
    /// Steps the event to the palette's next or previous kind, round at the ends. An event of another kind of device,
    /// or a gesture that the palette lacks, stays as it is.
    void NextInputKind(SongEvent& event) const;
    void PreviousInputKind(SongEvent& event) const;

    const std::vector<Entry>& GetEntries() const { return entries; }
    /// -1 when none is.
    int GetSelected() const { return selected; }
    void Select(int index) { selected = ClampIndex(index); }
    const FloatRect& GetArea() const { return area; }

private:
    int ClampIndex(int index) const;
    void StepKind(SongEvent& event, int step) const;

    std::vector<Entry> entries;
    FloatRect area;
    int hovered = -1;
    int selected = -1;
};

}  // namespace tavrolo
