#include "game/services/song/song_description.h"

#include <cmath>

#include "engine/data/files/file_system.h"
#include "engine/data/object/serializer.h"
#include "engine/foundation/log.h"
#include "game/services/rules/game_types.h"

namespace tavrolo {
namespace {

constexpr float kFallbackTempo = 120;

struct PhaseNames {
    const char* shown;
    const char* key;
};

constexpr PhaseNames kPhases[kSongPhaseCount] = {
    {"Intro", "Intro_StartTime"},      {"Verse A", "VerseA_StartTime"},   {"Verse B", "VerseB_StartTime"},
    {"Verse C", "VerseC_StartTime"},   {"Verse D", "VerseD_StartTime"},   {"Chorus A", "ChorusA_StartTime"},
    {"Chorus B", "ChorusB_StartTime"}, {"Chorus C", "ChorusC_StartTime"}, {"Chorus D", "ChorusD_StartTime"},
    {"Outro", "Outro_StartTime"},
};

struct MedalBlock {
    const char* key;
    int firstRow;
};

// Stored in another order than the rows have.
constexpr MedalBlock kMedalBlocks[] = {
    {"Points and Medals PC", 0},
    {"Points and Medals WII", 6},
    {"Points and Medals XBOX", 3},
};

void SerializeTempo(Serializer& serializer, SongDescription& song) {
    serializer.Field("BeatPerMinute", song.beatsPerMinute);
    if (!std::isnormal(song.beatsPerMinute / 60) || song.beatsPerMinute < 0) {
        DebugPrint("%s: the song \"%s\" has a tempo of %g", serializer.GetSourceName().c_str(), song.name.c_str(),
                   song.beatsPerMinute);
        song.beatsPerMinute = kFallbackTempo;
    }
    song.secondsPerBeat = 1 / (song.beatsPerMinute / 60);
}

void SerializePhases(Serializer& serializer, SongDescription& song) {
    const Serializer::Group group(serializer, "Phases");
    for (int i = 0; i < kSongPhaseCount; ++i) serializer.Field(kPhases[i].key, song.phaseStartTimes[i]);
}

void SerializeMedals(Serializer& serializer, const MedalBlock& block, SongDescription& song) {
    const Serializer::Group blockGroup(serializer, block.key);
    for (int i = 0; i < kRankedCategoryCount; ++i) {
        const Serializer::Group rowGroup(serializer, String::CreateFormatted("Controller %d", i + 1));
        PointsAndMedals& row = song.pointsAndMedals[block.firstRow + i];
        serializer.Field("point Medal Bronze", row.bronze);
        serializer.Field("point Medal Silver", row.silver);
        serializer.Field("point Medal Gold", row.gold);
        serializer.Field("Bad perform - lower than", row.badBelow);
        serializer.Field("Neutral perform - lower than", row.neutralBelow);
        serializer.Field("Good perform - lower than", row.goodBelow);
    }
}

}  // namespace

void SongDescription::Serialize(Serializer& serializer) {
    serializer.Field("Name", name);
    SerializeTempo(serializer, *this);
    serializer.Field("AssociatedLevel", associatedLevel);
    serializer.Field("TextIdForSongName", nameTextId);
    serializer.Field("DanceChoreographyFemale", femaleChoreography);
    serializer.Field("DanceChoreographyMale", maleChoreography);
    serializer.Field("AnimOffset", animOffset);
    serializer.Field("InputOffset", inputOffset);
    serializer.Field("HudOffset", hudOffset);
    serializer.Field("Song complexity", complexity);
    SerializePhases(serializer, *this);
    for (const MedalBlock& block : kMedalBlocks) SerializeMedals(serializer, block, *this);
    {
        const Serializer::Group group(serializer, "Song Level");
        serializer.Field("Song Star Level", starLevel);
    }
    serializer.Field("Song Preview File", previewFile);
}

SongPhase SongDescription::GetPhaseAt(float time) const {
    SongPhase latest = SongPhase::None;
    float shortestRun = 1000000;
    for (int i = 0; i < kSongPhaseCount; ++i) {
        const float run = time - phaseStartTimes[i];
        if (run >= 0 && run < shortestRun) {
            latest = static_cast<SongPhase>(i);
            shortestRun = run;
        }
    }
    return latest;
}

const char* SongDescription::GetPhaseName(SongPhase phase) {
    const auto i = static_cast<unsigned>(phase);
    return i < kSongPhaseCount ? kPhases[i].shown : "NONE";
}

String SongDescription::GetChoreographyPath(Gender gender) const {
    if (!IsGender(gender)) return {};
    return "[CP]/Characters/anims/" + (gender == Gender::Female ? femaleChoreography : maleChoreography);
}

String SongDescription::GetMusicPath() const {
    return FileSystem::Instance().ResolvePath("[PP]/Common/Music/" + name);
}

PointsAndMedals SongDescription::GetPointsAndMedals(int row) const {
    return row >= 0 && row < std::ssize(pointsAndMedals) ? pointsAndMedals[row] : PointsAndMedals{};
}

}  // namespace tavrolo
