#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "baker/core/job.h"

/// A piece of music, written out note by note. The audio, the steps and the dances are all made from it, which is what
/// keeps them together. Everything is in 4/4 time, and bar 0 begins at second 0. The notation is in docs/music.md.
namespace baker {

inline constexpr int kBeatsPerBar = 4;
/// A tick is a sixteenth note.
inline constexpr int kTicksPerBeat = 4;
inline constexpr int kTicksPerBar = kBeatsPerBar * kTicksPerBeat;

/// A build leads into a chorus, a bridge is the calm part, and the ending is the last chord ringing out.
enum class SectionRole { Intro, Verse, Build, Chorus, Bridge, Outro, Ending };

struct Section {
    int FirstTick() const { return firstBar * kTicksPerBar; }
    int EndTick() const { return (firstBar + bars) * kTicksPerBar; }

    /// The role's name, perhaps with a digit: "chorus2".
    std::string name;
    SectionRole role = SectionRole::Intro;
    int firstBar = 0;
    int bars = 0;
};

/// An instrument, or one drum of a kit.
struct Voice {
    std::string name;
    /// General MIDI, from 0. For a drum, the kit.
    int program = 0;
    /// Negative unless this is a drum.
    int drumKey = -1;
    /// Middle C is in octave 4.
    int octave = 4;
    /// How loud one note is beside those of other voices, in decibels.
    double level = 0;
    /// -100 is left, 100 right.
    int pan = 0;
    /// In percent.
    int reverb = 0;
};

struct Note {
    /// An index into `Score::voices`.
    int voice = 0;
    int tick = 0;
    int ticks = 1;
    int key = 0;
    int velocity = 0;
};

struct Score {
    double SecondsPerBeat() const { return 60 / tempo; }
    double SecondsAt(int tick) const;
    double StartOf(const Section& section) const { return SecondsAt(section.FirstTick()); }
    int Bars() const { return sections.back().firstBar + sections.back().bars; }
    /// The length of a song's audio: its bars, and a moment for the last chord to die away.
    double Seconds() const;

    /// Negative if there is none.
    int FindVoice(std::string_view name) const;

    /// Beats per minute.
    double tempo = 0;
    /// How late every second sixteenth comes, as a fraction of a tick.
    double swing = 0;
    std::vector<Voice> voices;
    /// In order, without gaps, and at least one.
    std::vector<Section> sections;
    /// By tick.
    std::vector<Note> notes;
};

inline constexpr char kSongFolder[] = "music/songs";
inline constexpr char kScoreSuffix[] = ".score";

/// The paths of all songs' scores, "music/songs/<stem>.score".
std::vector<std::string> FindSongScores(const Content& content);

/// On any mistake the job fails and nothing is returned.
std::optional<Score> LoadScore(Job& job, const std::string& path);

}  // namespace baker
