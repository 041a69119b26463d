#include <limits>
#include <utility>

#include "engine/foundation/log.h"
#include "engine/foundation/random.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/hud/explanator_hud.h"
#include "game/dance/state/dance_results.h"
#include "game/dance/state/dance_state.h"
#include "game/dance/state/troupe.h"
#include "game/frontend/ingame/front_end_request.h"
#include "game/frontend/overlays/how_to_play_overlay.h"
#include "game/frontend/popups/save_state.h"
#include "game/menu/menu_input.h"
#include "game/menu/menu_manager.h"
#include "game/services/audio/audio_player.h"
#include "game/services/save/game_data.h"
#include "game/services/song/song_list.h"

namespace tavrolo {
namespace {

/// The mouse can press some actions too, but a click that only brings the window forward must not start the song.
bool IsClicking() {
    return InputController::Instance().GetValue("mouse/event down left") > 0;
}

/// The first time that a career meets this kind of device.
bool TeachHowToPlay() {
    if (!IsCareer()) return false;
    CareerRecord& career = GameData::Instance().GetCurrentCareerRecord();
    const DeviceType device = GameLogic::Instance().GetDeviceType(0);
    bool& shown = device == DeviceType::DanceMat ? career.danceMatHowToPlayShown : career.howToPlayShown;
    if (std::exchange(shown, true)) return false;
    if (!HowToPlayOverlay::IsOpen()) HowToPlayOverlay::OpenGamePlay(device);
    return true;
}

/// Each dancer glows with its own player's bonus, and in a lesson the teacher with the pupil's. Unlit, nobody glows.
void ShowBonuses(const DancingControllers& controllers, bool lit) {
    const auto show = [&](int dancer, const DancingController& controller) {
        Troupe::ShowBonus(dancer, lit ? controller.GetBonusPower() : 0, lit && controller.IsBonusActive());
    };
    for (int dancer = 0; dancer < std::ssize(controllers); ++dancer) show(dancer, *controllers[dancer]);
    if (IsTraining()) show(1, *controllers.front());
}

}  // namespace

void DanceState::SetPhase(DancePhase next) {
    LoadStepHook("Entered dance phase %d", static_cast<int>(next));
    phase = next;
    phaseTime = 0;
    switch (phase) {
    case DancePhase::Intro: return EnterIntro();
    case DancePhase::WaitForStart: return;
    case DancePhase::Dancing: return EnterDancing();
    case DancePhase::SongEnded: return EnterSongEnded();
    case DancePhase::Failed: return EnterFailed();
    case DancePhase::Results: return EnterResults();
    case DancePhase::HighScoreEntry: return EnterHighScoreEntry();
    case DancePhase::Saving: return EnterSaving();
    }
}

void DanceState::UpdatePhase(float dt) {
    phaseTime += dt;
    switch (phase) {
    case DancePhase::Intro: return UpdateIntro();
    case DancePhase::WaitForStart: return UpdateWaitForStart();
    case DancePhase::Dancing: return UpdateDancing(dt);
    case DancePhase::SongEnded: return UpdateSongEnded();
    case DancePhase::Failed: UpdateFailed(); return UpdateResults();
    case DancePhase::Results: return UpdateResults();
    case DancePhase::HighScoreEntry: return;
    case DancePhase::Saving: return UpdateSaving();
    }
}

void DanceState::EnterIntro() {
    StartIntroShow();
    for (const auto& controller : controllers) controller->introSkipped = false;
}

void DanceState::StartIntroShow() {
    stage.BeginIntro();
    introCueTime = 0.5f + RandomGenerator::NextFloat01();
    Troupe::PlayAll(IsTraining() ? CharacterAnimation::StartPractice : CharacterAnimation::PreDance);
}

void DanceState::UpdateIntro() {
    if (introCueTime > 0 && phaseTime > introCueTime) {
        introCueTime = 0;
        announcer.Welcome();
    }
    if (IsClicking() || !HasEveryoneSkipped()) return;

    // In a match each player skips for themselves and the host talks on; a lone player's skip silences the host.
    if (!GameLogic::Instance().IsMultiplayerMode()) {
        announcer.SetVoiceOverVisible(false);
        announcer.ClearVoiceOver();
    }
    SetPhase(DancePhase::WaitForStart);
}

bool DanceState::HasEveryoneSkipped() {
    const GameLogic& logic = GameLogic::Instance();
    if (!logic.IsMultiplayerMode()) return IsActionOn(GameAction::kMenuRelease);

    for (const auto& controller : controllers) {
        const int device = logic.GetPlayerController(controller->GetPlayer());
        if (InputController::Instance().GetValue(GameAction::kSkipIntro, device) != 0) controller->introSkipped = true;
    }
    return std::ranges::all_of(controllers, [](const auto& controller) { return controller->introSkipped; });
}

void DanceState::UpdateWaitForStart() {
    if (TeachHowToPlay() || HowToPlayOverlay::IsOpen()) return;
    announcer.SetVoiceOverVisible(true);
    SetPhase(DancePhase::Dancing);
}

void DanceState::EnterDancing() {
    Song& song = Song::Instance();
    failTime = 0;
    stage.BeginDance();
    Troupe::Place(Troupe::Formation::Dancing);
    Troupe::PlayAll(CharacterAnimation::Choreography);
    for (const auto& controller : controllers) controller->Start();

    song.StartMusic();
    if (!song.IsMusicPlaying()) return LeaveDance();  // The song has reported why.

    GestureManager::Instance().SetSecondsPerBeat(song.GetSecondsPerBeat());
    GestureManager::Instance().SetTempoFactor(SongList::Instance().GetTempoFactor(song.GetSecondsPerBeat()));
    announcer.ClearVoiceOver();
}

void DanceState::UpdateDancing(float dt) {
    Song& song = Song::Instance();
    GestureManager::Instance().Update(dt);
    song.Update(dt);
    for (const auto& controller : controllers) controller->Update(dt);
    ShowBonuses(controllers, true);

    if (!toolOpen && HasFailed(dt)) {
        song.Stop();
        return SetPhase(DancePhase::Failed);
    }
    // The song's last frame still explains and coaches, after the outro has begun.
    if (explanatorItem) UpdateExplanator(dt);
    if (!song.IsMusicPlaying()) SetPhase(DancePhase::SongEnded);
    if (IsTraining()) announcer.Coach(GetLead(), dt);
}

bool DanceState::HasFailed(float dt) {
    constexpr float kGraceSeconds = 3;

    if (!GameLogic::Instance().IsSinglePlayerMode() || IsTraining()) return false;
    failTime = GetLead().GetPerformance() > std::numeric_limits<float>::epsilon() ? 0 : failTime + dt;
    return failTime > kGraceSeconds;
}

void DanceState::UpdateExplanator(float dt) {
    const auto struggles = [](const auto& controller) { return controller->GetPerformance() < 0.4f; };
    if (std::ranges::any_of(controllers, struggles)) {
        if (!explanatorItem->IsVisible()) {
            explanatorItem->SetGesture(ExplanatorHud::kNoExplanation, GestureManager::Instance().GetActiveSlot());
        }
        explanatorTimer = 1;
    }
    explanatorTimer -= dt;
    explanatorItem->SetVisible(explanatorTimer >= 0);
}

void DanceState::StopDancing() {
    if (explanatorItem) explanatorItem->SetVisible(false);
    for (const auto& controller : controllers) controller->Stop();
}

void DanceState::EnterSongEnded() {
    announcer.ClearVoiceOver();
    StopDancing();
    for (const auto& controller : controllers) controller->OnSongEnd();

    Troupe::PlayAll(ChooseEndAnimation(controllers, GetLead()));
    if (controllers.size() > 1) Troupe::Play(1, ChooseEndAnimation(controllers, *controllers[1]));
    ShowBonuses(controllers, false);
    Troupe::Place(Troupe::Formation::Standing);
    stage.BeginOutro();
}

void DanceState::UpdateSongEnded() {
    // Neither the pause menu nor anything else over the dance may be skipped through.
    const Menu* top = MenuManager::Instance().GetTopVisibleMenu();
    if (!top || (top->GetName() != "ScoreScreenMenu" && top->GetName() != "Hud")) return;
    if (IsActionOn(GameAction::kMenuRelease) || phaseTime > stage.GetOutroDuration()) SetPhase(DancePhase::Results);
}

void DanceState::EnterFailed() {
    youFailedScreen->Show(true);
    StopDancing();
    announcer.CommentOnFailure();
    Troupe::PlayAll(IsTraining() ? CharacterAnimation::EndPracticeBad : CharacterAnimation::EndDanceLose);
    stage.BeginOutro();
}

void DanceState::EnterResults() {
    announcer.ClearVoiceOver();
    if (!toolUsed) RecordResults(controllers);

    const auto showRow = [&](int row, const HighScoresData::Entry& entry) {
        scoreScreen->SetScoreRow(static_cast<int>(entry.score), row, entry.name);
    };
    scoreScreen->HideScoreRows();
    for (int player = 0; player < std::ssize(earlierScores); ++player) {
        scoreScreen->SetScoreRow(earlierScores[player], player,
                                 GameData::Instance().GetCustomizationOptions(player).GetName());
    }
    for (const auto& controller : controllers) showRow(controller->GetPlayer(), GetEntryOf(*controller));
    if (GameLogic::Instance().GetGameMode() == GameMode::MultiplayerCoop) {
        showRow(ScoreScreen::kTeamRow, GetTeamEntry(controllers));
    }
    if (IsCareer()) scoreScreen->SetResultPicture(announcer.CommentOnResult(GetCrownOf(GetLead())));
    scoreScreen->Show(true);
}

void DanceState::UpdateFailed() {
    youFailedScreen->Update();
    if (youFailedScreen->IsContinueChosen()) {
        LeaveDance();
    } else if (youFailedScreen->IsReplayChosen()) {
        youFailedScreen->Reset();
        ReplaySong();
    }
}

void DanceState::UpdateResults() {
    if (leaving) return;
    scoreScreen->Update();
    if (scoreScreen->IsContinueChosen()) {
        SetPhase(DancePhase::Saving);
    } else if (scoreScreen->IsReplayChosen()) {
        scoreScreen->Reset();
        ReplaySong();
    }
}

void DanceState::EnterSaving() {
    const GameLogic& logic = GameLogic::Instance();
    if (logic.downloadSong || logic.trainingFlag || toolUsed) return LeaveDance();
    SaveState::PushSave(IsCareer() ? SaveState::Mode::ProfileAndShared : SaveState::Mode::Shared);
}

void DanceState::UpdateSaving() {
    if (SaveState::IsUp()) return;
    const GameLogic& logic = GameLogic::Instance();
    const bool othersWait = logic.IsMultiplayerMode() && logic.GetPlayerCount() > 2 && logic.GetRound() < 1;
    othersWait ? LeaveDance() : SetPhase(DancePhase::HighScoreEntry);
}

void DanceState::EnterHighScoreEntry() {
    if (IsCareer() && IsTraining()) return LeaveDance();
    const bool alone = GameLogic::Instance().IsSinglePlayerMode();
    highScoreMenu.FillTable(alone ? std::optional(GetEntryOf(GetLead())) : std::nullopt);
    highScoreMenu.Show(true);
}

void DanceState::LeaveDance() {
    if (std::exchange(leaving, true)) return;
    AudioPlayer::Instance().StopAll();

    GameLogic& logic = GameLogic::Instance();
    if (logic.IsMultiplayerMode()) {
        logic.SetRound(logic.GetRound() + 1);
        if (!logic.AllRoundsDone()) {
            GameStateParameters nextRound("DanceState");
            nextRound.SetString("Song", songRecord->name).SetString("Level", levelName);
            for (const auto& controller : controllers) {
                nextRound.SetInt(GetEarlierScoreKey(controller->GetPlayer()), GetFinalScore(*controller));
            }
            return RequestSwitch(nextRound);
        }
    }
    RequestFrontEnd(!IsCareer() ? "SelectSong" : IsTraining() ? "TrainingSongSelection" : "StageMap");
}

void DanceState::ReplaySong() {
    Song::Instance().Stop();
    for (const auto& controller : controllers) controller->Reset();
    if (GameLogic::Instance().UsesGestures(0)) GestureManager::Instance().Deactivate();
    AudioPlayer::Instance().StopAll();
    // Those who skipped the intro once need not skip it again.
    phase = DancePhase::Intro;
    phaseTime = 0;
    StartIntroShow();
}

}  // namespace tavrolo
