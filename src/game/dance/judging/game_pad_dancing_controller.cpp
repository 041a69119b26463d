#include "game/dance/judging/game_pad_dancing_controller.h"

#include "game/dance/judging/input_event.h"
#include "game/services/rules/achievements.h"
#include "game/services/rules/game_logic.h"
#include "game/services/song/song.h"

namespace tavrolo {

GamePadDancingController::GamePadDancingController(int player, int device, const DancingSettings& settings)
    : DancingController(player, device, settings) {
    CreateDanceBar("ControllerDanceBar", "ControllerDanceBar");
}

void GamePadDancingController::Start() {
    DancingController::Start();
    hitsInARow = 0;
    missed = false;
}

void GamePadDancingController::Update(float dt) {
    DancingController::Update(dt);
    if (IsBonusActive()) AddBonus(settings.controller.bonusPowerPerSecond * dt / GetDifficultyFactor());
}

void GamePadDancingController::OnInputEvent(const InputEventMessage& message) {
    if (message.kind == InputEventMessage::Kind::HoldTick) return ScoreHold(message.data.GetOr(0.0f));
    switch (message.event->GetResult(player)) {
    case InputEvent::Result::Hit: return ScoreHit(message.event->IsPerfect(player));
    case InputEvent::Result::Miss: return ScoreMiss();
    case InputEvent::Result::Open: return;
    }
}

void GamePadDancingController::ScoreHit(bool perfect) {
    const DancingSettings::Reward& reward = perfect ? settings.controller.perfect : settings.controller.good;
    AddScore(reward.score);
    AddPerformance(GetDifficultyFactor() * reward.performance);
    EarnBonus(GetDifficultyFactor() * reward.bonus);
    AddHits(perfect ? 2 : 1);
    if (perfect) ShowMessage(DanceBarMessage::Kind::Perfect);

    ++hitsInARow;
    if (!GameLogic::Instance().IsSinglePlayerMode()) return;
    if (hitsInARow >= 50) Achievements::Instance().Unlock(device, Achievement::FiftyHitsInARow);
    if (hitsInARow >= 100) Achievements::Instance().Unlock(device, Achievement::HundredHitsInARow);
}

void GamePadDancingController::ScoreMiss() {
    const DancingSettings::Controller& rules = settings.controller;
    hitsInARow = 0;
    missed = true;
    AddScore(rules.fail.score);
    AddPerformance(GetDifficultyFactor() * rules.fail.performance);
    AddBonus(GetDifficultyFactor() * (IsBonusActive() ? rules.bonusPowerFail : rules.fail.bonus));
    AddMiss();
    ShowMessage(DanceBarMessage::Kind::Miss);
    PlaySound("DanceState/sfx/fail", true);
}

void GamePadDancingController::ScoreHold(float seconds) {
    const DancingSettings::Reward& reward = settings.controller.holdPerSecond;
    AddScore(reward.score * seconds);
    AddPerformance(reward.performance * seconds);
    EarnBonus(GetDifficultyFactor() * reward.bonus * seconds);
}

void GamePadDancingController::OnSongEnd() {
    if (missed || Song::Instance().GetEventCount() == 0) return;
    Achievements::Instance().Unlock(device, Achievement::FlawlessDance);
    if (GameLogic::Instance().GetGameMode() == GameMode::MultiplayerCoop) {
        Achievements::Instance().Unlock(device, Achievement::FlawlessCoopDance);
    }
}

}  // namespace tavrolo
