#pragma once

#include <array>

#include "engine/foundation/math/color.h"
#include "engine/foundation/math/rect.h"
#include "engine/foundation/string.h"
#include "game/services/engine_names.h"
#include "game/services/song/song_description.h"

namespace tavrolo {

/// The phase bar: the song's ten phases as coloured segments along its length. The right button chooses a phase and
/// the left one moves its start to the time under the mouse, in the playing song's record and in the song list's.
class SongPhaseDisplay {
public:
    struct Phase {
        const char* name;
        Color32 color;
    };

    static constexpr std::array<Phase, kSongPhaseCount> kPhases{{
        {"Intro", {192, 255, 192}},
        {"Verse A", {255, 192, 192}},
        {"Verse B", {192, 192, 255}},
        {"Verse C", {192, 64, 192}},
        {"Verse D", {64, 192, 192}},
        {"Chorus A", {192, 192, 64}},
        {"Chorus B", {192, 128, 192}},
        {"Chorus C", {128, 192, 192}},
        {"Chorus D", {192, 192, 128}},
        {"Outro", {192, 64, 64}},
    }};

    /// Lays the bar out and chooses the intro.
    void Build();
    /// The phase times live in the song's records, which the bar reads as it draws, so a changed event list asks
    /// nothing of it.
    void Reset() {}
    void HandleInput();
    void Render() const;

    /// The phase that the left button sets.
    int GetChosenPhase() const { return chosen; }
    const FloatRect& GetArea() const { return area; }
    /// The bar less a pixel on each side.
    FloatRect GetInner() const;

private:
    float TimeToX(float time) const;
    void SetChosenStart(float time) const;

    FloatRect area;
    int chosen = 0;
};

}  // namespace tavrolo
