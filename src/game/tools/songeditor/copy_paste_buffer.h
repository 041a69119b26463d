#pragma once

#include <memory>
#include <vector>

#include "game/services/engine_names.h"

namespace tavrolo {

class EventTimeTrack;
class SongEvent;

/// The editor's clipboard: copies of events, cut, copied and pasted with left Ctrl and X, C and V, and a panel that
/// lists them. It owns its copies, which stay after a paste, so a block can be pasted again at another time.
class CopyPasteBuffer {
public:
    explicit CopyPasteBuffer(EventTimeTrack& track);
    ~CopyPasteBuffer();

    void HandleInput();
    void Render() const;

    /// Replaces the contents with copies of the track's selection; keeps them when nothing is selected.
    void Copy();
    /// Adds copies of the contents to the song, the earliest at the track's cursor time, and refreshes the strips.
    void Paste();
    void Clear() { events.clear(); }

    const std::vector<std::unique_ptr<SongEvent>>& GetEvents() const { return events; }

private:
    EventTimeTrack& track;
    std::vector<std::unique_ptr<SongEvent>> events;
};

}  // namespace tavrolo
