#include "baker/score/arranger.h"

#include <algorithm>

namespace baker {
namespace {

std::vector<int> KeysOf(const Figure& figure, const Voice& voice, const Key& key, const Chord& chord) {
    switch (figure.kind) {
    case Figure::Kind::Hit: return {voice.drumKey};
    case Figure::Kind::ScaleDegree: return {NearestKey(key.tonic, voice.octave) + key.scale[figure.index]};
    case Figure::Kind::ChordTone: return {NearestKey(chord.root, voice.octave) + chord.tones[figure.index]};
    case Figure::Kind::WholeChord: break;
    }
    // Keeping every tone within one octave picks the inversions that move least from chord to chord.
    std::vector<int> keys;
    for (int i = 0; i < (chord.hasSeventh ? 4 : 3); ++i) {
        keys.push_back(NearestKey(chord.root + chord.tones[i], voice.octave));
    }
    return keys;
}

bool PlaysIn(const Line& line, const Section& section) {
    return std::ranges::count(line.sections, section.name) ||
           std::ranges::count(line.sections, RoleNameOf(section.name));
}

bool CheckVoices(Job& job, const Line& line, const Score& score) {
    for (const std::string& name : line.voices) {
        const int voice = score.FindVoice(name);
        if (voice < 0) return job.Fail(line.where, "there is no voice \"" + name + "\"");
        for (const Figure& figure : line.pattern.figures) {
            if ((figure.kind == Figure::Kind::Hit) != (score.voices[voice].drumKey >= 0)) {
                return job.Fail(line.where, "drums play hits, and other voices play pitches");
            }
        }
    }
    return true;
}

/// The line's figures within the section, with ticks counted from its start.
std::vector<Figure> Place(const Line& line, const Section& section) {
    const int length = section.bars * kTicksPerBar;
    const int first = line.placement == Line::Placement::AtEnd ? length - line.pattern.ticks : 0;
    const int stride = line.placement == Line::Placement::Repeated ? line.pattern.ticks : length - first;

    std::vector<Figure> placed;
    for (int start = first; start < length; start += stride) {
        for (Figure figure : line.pattern.figures) {
            figure.tick += start;
            figure.ticks = std::min(figure.ticks, length - figure.tick);
            if (figure.tick >= 0 && figure.tick < length) placed.push_back(figure);
        }
    }
    return placed;
}

void AddLine(Score& score, const Line& line, const Section& section, const Key& key, std::span<const Chord> chords) {
    for (const Figure& figure : Place(line, section)) {
        const Chord& chord = chords[figure.tick / kTicksPerBar % chords.size()];
        for (const std::string& name : line.voices) {
            const int voice = score.FindVoice(name);
            for (const int pitch : KeysOf(figure, score.voices[voice], key, chord)) {
                score.notes.push_back(
                    {voice, section.FirstTick() + figure.tick, figure.ticks, pitch + figure.shift, figure.velocity});
            }
        }
    }
}

}  // namespace

Score Arrange(Job& job, const Manuscript& manuscript) {
    Score score = manuscript.outline;
    for (const Line& line : manuscript.lines) {
        if (!CheckVoices(job, line, score)) return score;
    }
    for (const Section& section : score.sections) {
        auto chords = manuscript.chords.find(section.name);
        if (chords == manuscript.chords.end()) chords = manuscript.chords.find(RoleNameOf(section.name));
        if (chords == manuscript.chords.end()) {
            job.Fail(manuscript.formWrittenAt, "\"" + section.name + "\" has no chords");
            continue;
        }
        for (const Line& line : manuscript.lines) {
            if (PlaysIn(line, section)) AddLine(score, line, section, manuscript.key, chords->second);
        }
    }
    std::ranges::stable_sort(score.notes, {}, &Note::tick);
    return score;
}

}  // namespace baker
