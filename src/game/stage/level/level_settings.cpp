#include "game/stage/level/level_settings.h"

#include "game/stage/level/elements/game_element.h"

namespace tavrolo {
namespace {

constexpr Vector3 kHandleScale{0.1f, 0.1f, 0.1f};

constexpr const char* kPhaseKeys[kSongPhaseCount] = {"Intro",   "VerseA",  "VerseB",  "VerseC",  "VerseD",
                                                     "ChorusA", "ChorusB", "ChorusC", "ChorusD", "Outro"};

}  // namespace

LevelSettings::LevelSettings() : Object("LevelSettings") {
    levelPosition.SetName("LevelPosition");
    levelPosition.owner = this;
    levelPosition.color = ColorF::kRed;
    levelPosition.transform.SetScale(kHandleScale);
}

LevelSettings::LevelSettings(const LevelSettings& other) : Object() {
    *this = other;
    levelPosition.owner = this;
}

void LevelSettings::Serialize(Serializer& serializer) {
    SerializePlacement(serializer, levelPosition.transform);
    levelPosition.transform.SetScale(kHandleScale);
    {
        const Serializer::Group group(serializer, "SpecialSetups");
        serializer.Field("PreStageSetup", preStageSetup);
        serializer.Field("PostStageSetup", postStageSetup);
        serializer.Field("StarPowerSetup", starPowerSetup);
    }
    const Serializer::Group group(serializer, "StageSetup Assignments");
    for (int phase = 0; phase < kSongPhaseCount; ++phase) serializer.Field(kPhaseKeys[phase], stageSetups[phase]);
}

String LevelSettings::GetStageSetup(SongPhase phase) const {
    const auto index = static_cast<size_t>(phase);
    return index < stageSetups.size() ? stageSetups[index] : String();
}

}  // namespace tavrolo
