#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace baker {

inline constexpr int kOctave = 12;

struct Key {
    /// Semitones above C.
    int tonic = 0;
    /// Semitones above the tonic.
    std::array<int, 7> scale = {0, 2, 4, 5, 7, 9, 11};
};

struct Chord {
    /// Semitones above C.
    int root = 0;
    /// Root, third, fifth and seventh, in semitones above the root.
    std::array<int, 4> tones = {};
    /// Whether the seventh sounds when the whole chord is played.
    bool hasSeventh = false;
};

/// As in "F#", "minor".
std::optional<Key> ParseKey(std::string_view tonic, std::string_view mode);

/// A Roman numeral, in capitals for a major chord, perhaps followed by 7. The seventh is the key's own.
std::optional<Chord> ParseChord(std::string_view numeral, const Key& key);

/// The MIDI key of that pitch class which lies nearest to the C of an octave.
int NearestKey(int semitonesAboveC, int octave);

}  // namespace baker
