#pragma once

#include <memory>
#include <vector>

#include "engine/foundation/singleton.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class EventTimeTrack;
class EventToolBox;
class SongEvent;
class SongMiniTimeBar;
class SongPhaseDisplay;
class SongToolButton;

/// Writes a song's choreography while it plays: its steps as strips on a scrolling track, a palette of kinds for new
/// steps, the whole song as a bar to scrub, and its phases. Every edit changes the playing `Song`'s events and phase
/// times in memory at once; nothing is written to a file.
///
/// It does nothing until a host makes it active, calls `Rebuild` once a song has been loaded, and then `Update` and
/// `Render` every frame. It owns its panels and its buttons. Main thread only.
class SongEditor : public Singleton<SongEditor> {
public:
    SongEditor();
    ~SongEditor();

    /// Switching it on refreshes the strips.
    void SetActive(bool active);
    bool IsActive() const { return active; }

    /// After a song has been loaded.
    void Rebuild();
    /// After the song's list of events has changed: new strips, none of them selected.
    void Reset();
    /// Drops the strips, the clipboard, the palette and the buttons.
    void Clear();

    void Update(float dt);
    void Render();

    void Play();
    void Pause();
    /// Rewinds the events and leaves the song paused at `time`, whether or not it was playing.
    void SeekTo(float time);
    /// While the editor holds the song paused.
    bool IsStopped() const { return stopped; }

    /// A new event of the palette's kind, or null when the palette has none chosen.
    std::unique_ptr<SongEvent> CreateToolBoxEvent() const;

    SongMiniTimeBar& GetPlayBar() const { return *playBar; }
    EventTimeTrack& GetTimeTrack() const { return *timeTrack; }
    EventToolBox& GetToolBox() const { return *toolBox; }
    SongPhaseDisplay& GetPhaseBar() const { return *phaseBar; }

    /// The editor owns it, and lets it handle input and draw after the panels.
    SongToolButton& AddButton(std::unique_ptr<SongToolButton> button);
    const std::vector<std::unique_ptr<SongToolButton>>& GetButtons() const { return buttons; }

private:
    void HandleInput(float dt);

    bool stopped = false;
    bool active = false;
    std::unique_ptr<SongMiniTimeBar> playBar;
    std::unique_ptr<EventTimeTrack> timeTrack;
    std::unique_ptr<EventToolBox> toolBox;
    std::unique_ptr<SongPhaseDisplay> phaseBar;
    std::vector<std::unique_ptr<SongToolButton>> buttons;
};

}  // namespace tavrolo
