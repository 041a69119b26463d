#pragma once

#include "engine/foundation/math/rect.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class SongEditor;

/// The play bar: the whole song as one bar with a tick for each event and the play position, the time and whether the
/// editor holds the song. Pressing it pauses the song, and dragging scrubs it.
class SongMiniTimeBar {
public:
    explicit SongMiniTimeBar(SongEditor& editor) : editor(editor) {}

    /// The bar reads the song and its events afresh each frame, so neither a new song nor a changed list leaves it
    /// anything to prepare.
    void Build() {}
    void Reset() {}
    /// Lays the bar out.
    void Update();
    void HandleInput();
    void Render() const;

    const FloatRect& GetArea() const { return area; }
    /// The bar less a pixel on each side, onto which the song's length is laid.
    FloatRect GetInner() const;

private:
    float TimeToX(float time) const;

    SongEditor& editor;
    FloatRect area;
    bool dragging = false;
};

}  // namespace tavrolo
