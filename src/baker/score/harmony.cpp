#include "baker/score/harmony.h"

#include <algorithm>

#include "baker/core/words.h"

namespace baker {
namespace {

struct Mode {
    std::string_view name;
    std::array<int, 7> scale;
};

constexpr Mode kModes[] = {
    {"major", {0, 2, 4, 5, 7, 9, 11}}, {"minor", {0, 2, 3, 5, 7, 8, 10}},      {"dorian", {0, 2, 3, 5, 7, 9, 10}},
    {"hijaz", {0, 1, 4, 5, 7, 8, 10}}, {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
};
constexpr std::string_view kPitches[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
constexpr std::string_view kNumerals[] = {"i", "ii", "iii", "iv", "v", "vi", "vii"};

}  // namespace

std::optional<Key> ParseKey(std::string_view tonic, std::string_view mode) {
    const auto pitch = std::ranges::find(kPitches, tonic);
    const auto found = std::ranges::find(kModes, mode, &Mode::name);
    if (pitch == std::end(kPitches) || found == std::end(kModes)) return std::nullopt;
    return Key{static_cast<int>(pitch - kPitches), found->scale};
}

std::optional<Chord> ParseChord(std::string_view numeral, const Key& key) {
    const bool hasSeventh = numeral.ends_with('7');
    if (hasSeventh) numeral.remove_suffix(1);
    const std::string lower = ToLower(numeral);
    const auto found = std::ranges::find(kNumerals, lower);
    if (found == std::end(kNumerals)) return std::nullopt;

    const auto degree = found - kNumerals;
    const int third = numeral == lower ? 3 : 4;
    const int seventh = (key.scale[(degree + 6) % 7] - key.scale[degree] + kOctave) % kOctave;
    return Chord{key.tonic + key.scale[degree], {0, third, 7, seventh}, hasSeventh};
}

int NearestKey(int semitonesAboveC, int octave) {
    constexpr int kBelow = 5;
    return (octave + 1) * kOctave + (semitonesAboveC + kBelow) % kOctave - kBelow;
}

}  // namespace baker
