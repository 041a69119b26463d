#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "baker/core/job.h"

namespace baker {

/// A written note, whose pitch may still depend on the key and the chord.
struct Figure {
    enum class Kind { Hit, ScaleDegree, ChordTone, WholeChord };

    Kind kind = Kind::Hit;
    /// Which degree or tone, from 0.
    int index = 0;
    /// Semitones, from accidentals and octave marks.
    int shift = 0;
    int velocity = 0;
    int tick = 0;
    int ticks = 0;
};

/// Some bars of one voice.
struct Pattern {
    std::vector<Figure> figures;
    int ticks = 0;
};

/// Reads text such as "1-3.5.1'.|5---". Each bar is shared evenly among its steps.
std::optional<Pattern> ParsePattern(Job& job, std::string_view text, const Location& where);

}  // namespace baker
