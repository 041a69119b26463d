#pragma once

#include <array>

#include "engine/foundation/string.h"
#include "game/services/engine_names.h"
#include "game/services/wardrobe/wardrobe_types.h"

namespace orvandel {
class Serializer;
}

namespace tavrolo {

enum class SongPhase { None = -1, Intro, VerseA, VerseB, VerseC, VerseD, ChorusA, ChorusB, ChorusC, ChorusD, Outro };

inline constexpr int kSongPhaseCount = 10;

/// What a dance must reach with one kind of control.
struct PointsAndMedals {
    /// The lowest score that earns each.
    int bronze = 0;
    int silver = 0;
    int gold = 0;
    /// The limits below which a performance gets each verdict.
    int badBelow = 0;
    int neutralBelow = 0;
    int goodBelow = 0;
};

/// Everything that is known of a song apart from its music and its steps. Times are in seconds.
struct SongDescription {
    /// A tempo that is not above 0 is reported and replaced.
    void Serialize(Serializer& serializer);

    /// The phase that started last, the first of them on a tie. Unused phases take part with their start of -1.
    SongPhase GetPhaseAt(float time) const;
    static const char* GetPhaseName(SongPhase phase);

    /// Empty for a gender that does not exist.
    String GetChoreographyPath(Gender gender) const;
    /// Resolved.
    String GetMusicPath() const;

    /// Rows 0 to 2 are the PC's, by control category, and two consoles' follow. All zero for any other row.
    PointsAndMedals GetPointsAndMedals(int row) const;

    /// The place in the song list.
    int index = 0;
    float beatsPerMinute = 0;
    float secondsPerBeat = 0;
    /// The music file's name, with its extension.
    String name;
    int complexity = 0;
    String previewFile;
    int starLevel = 0;
    String associatedLevel;
    String nameTextId;
    float hudOffset = 0;
    float animOffset = 0;
    float inputOffset = 0;
    /// By `SongPhase`.
    std::array<float, kSongPhaseCount> phaseStartTimes = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<PointsAndMedals, 9> pointsAndMedals;
    String femaleChoreography = "femaleSong00.snw";
    String maleChoreography = "maleSong20.snw";
};

}  // namespace tavrolo
