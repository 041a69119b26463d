#pragma once

namespace tavrolo {

/// A developer's tool that opens over a running dance, such as the choreography editor. The tools lie above the dance,
/// so they install one here and the dance state drives it, on the main thread.
///
/// While the tool is open the dance shows the cursor, tells nobody how they danced and lets nobody fail; a dance in
/// which it has been open records no result.
class DanceTool {
public:
    virtual ~DanceTool() = default;

    /// The song and its steps have been loaded and the dance begins.
    virtual void OnDanceStart() = 0;
    /// Each frame of the dancing while the game is not paused, before the song moves on. Whether the tool is open.
    virtual bool Update(float dt) = 0;
    /// Over everything else, in back-buffer pixels, in the frames in which it is open.
    virtual void Render() = 0;
    /// The dancing stops while the tool is open: it closes, and may be opened again when a replay dances.
    virtual void Close() = 0;
    /// The dance goes, and its song with it.
    virtual void OnDanceEnd() = 0;
};

/// The tool is borrowed, and must be removed with null before it goes.
void SetDanceTool(DanceTool* tool);
/// Null when there is none.
DanceTool* GetDanceTool();

}  // namespace tavrolo
