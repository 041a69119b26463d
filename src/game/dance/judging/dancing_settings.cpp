#include "game/dance/judging/dancing_settings.h"

#include "engine/data/object/serializer.h"

namespace tavrolo {
namespace {

void SerializeBonusPower(Serializer& serializer, DancingSettings& settings) {
    const Serializer::Group group(serializer, "BonusPower");
    serializer.Field("minAverageEventDuration", settings.minAverageEventDuration);
    serializer.Field("maxAverageEventDuration", settings.maxAverageEventDuration);
    serializer.Field("DifficultyAdjustment", settings.difficultyAdjustment);
    for (int level = 1; level < DancingSettings::kBonusLevelCount; ++level) {
        serializer.Field(String::CreateFormatted("Threshold%d", level), settings.thresholds[level]);
    }
    for (int level = 1; level < DancingSettings::kBonusLevelCount; ++level) {
        serializer.Field(String::CreateFormatted("Multiplier%d", level), settings.multipliers[level]);
    }
}

void SerializeWindows(Serializer& serializer, const char* name, DancingSettings::Windows& windows) {
    const Serializer::Group group(serializer, name);
    serializer.Field("GoodTimeFrame", windows.good);
    serializer.Field("PerfectTimeFrame", windows.perfect);
}

void SerializeController(Serializer& serializer, DancingSettings::Controller& rules) {
    const Serializer::Group group(serializer, "Controller");
    serializer.Field("ScoreFail", rules.fail.score);
    serializer.Field("ScoreGood", rules.good.score);
    serializer.Field("ScorePerfect", rules.perfect.score);
    serializer.Field("ScoreHoldPerSecond", rules.holdPerSecond.score);
    serializer.Field("PerformanceFail", rules.fail.performance);
    serializer.Field("PerformanceGood", rules.good.performance);
    serializer.Field("PerformancePerfect", rules.perfect.performance);
    serializer.Field("PerformanceHoldPerSecond", rules.holdPerSecond.performance);
    serializer.Field("BonusFail", rules.fail.bonus);
    serializer.Field("BonusGood", rules.good.bonus);
    serializer.Field("BonusPerfect", rules.perfect.bonus);
    serializer.Field("BonusHold", rules.holdPerSecond.bonus);
    serializer.Field("bonusPowerPerSecond", rules.bonusPowerPerSecond);
    serializer.Field("bonusPowerFail", rules.bonusPowerFail);
    SerializeWindows(serializer, "GamePad", rules.gamePad);
    SerializeWindows(serializer, "DanceMat", rules.danceMat);
}

void SerializeGesture(Serializer& serializer, DancingSettings::Gesture& rules) {
    const Serializer::Group group(serializer, "Gesture");
    serializer.Field("ScoreCorrect", rules.correct.score);
    serializer.Field("PerformanceCorrect", rules.correct.performance);
    serializer.Field("PerformanceWrong", rules.wrong.performance);
    serializer.Field("BonusCorrect", rules.correct.bonus);
    serializer.Field("BonusWrong", rules.wrong.bonus);
    serializer.Field("BonusPower", rules.bonusPower);
    serializer.Field("BonusPowerFail", rules.bonusPowerFail);
}

void SerializeAnimation(Serializer& serializer, const char* name, DancingSettings::HitAnimation& animation) {
    const Serializer::Group group(serializer, name);
    serializer.Field("t1", animation.t1);
    serializer.Field("t2", animation.t2);
    serializer.Field("t3", animation.t3);
}

}  // namespace

void DancingSettings::Serialize(Serializer& serializer) {
    SerializeBonusPower(serializer, *this);
    SerializeController(serializer, controller);
    SerializeGesture(serializer, gesture);
    SerializeAnimation(serializer, "GoodAnimation", goodAnimation);
    SerializeAnimation(serializer, "PerfectAnimation", perfectAnimation);

    const Serializer::Group group(serializer, "HudDancer");
    serializer.Field("dancerWrongColor", dancerWrongColor);
    serializer.Field("activateBalanceBoardColor", activateBalanceBoardColor);
}

}  // namespace tavrolo
