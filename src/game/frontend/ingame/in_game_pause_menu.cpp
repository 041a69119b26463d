#include "game/frontend/ingame/in_game_pause_menu.h"

#include "engine/data/messages/message_server.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"
#include "game/frontend/ingame/front_end_request.h"
#include "game/frontend/ingame/in_game_menus.h"
#include "game/frontend/overlays/how_to_play_overlay.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/frontend/popups/popup_texts.h"
#include "game/frontend/popups/save_state.h"
#include "game/menu/menu_input.h"
#include "game/menu/menu_manager.h"
#include "game/menu/standard_parts.h"
#include "game/services/audio/audio_player.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/game_settings.h"
#include "game/services/song/song.h"

namespace tavrolo {
namespace {

using Activity = PauseMenuOwner::Activity;

// Just under three, so that the first digit shown is 3 and not 4.
constexpr float kCountdownSeconds = 2.99f;

constexpr int kReplayQuestionText = 10019;
constexpr int kReplayWarningText = 10020;
constexpr int kLeaveQuestionText = 27005;
constexpr int kWrongControllerText = 27020;
constexpr int kDisconnectedText = 27021;

String Text(int id) {
    return TextManager::Instance().GetText(id);
}

void ShowCursor(bool show) {
    MouseCursor::Instance().Show(show, true);
}

void Ask(const char* name, const String& question) {
    MessageBoxState::ShowOkayCancel(name, {}, question, Text(kCancelText), Text(kConfirmText), false);
}

bool IsConfirmation(MessageId id, const char* question) {
    return IsMessage(id, String(question) + "/continue");
}

const char* GetSongChoiceScreen() {
    const GameLogic& logic = GameLogic::Instance();
    if (logic.trainingFlag) return "TrainingSongSelection";
    return logic.IsCareerMode() ? "stagemap" : "SelectSong";
}

}  // namespace

void InGamePauseMenu::Create() {
    const ScopedLock lock(MenuManager::Instance().GetLock());
    page = Page::Pause;
    pauseMenu = ingame::OpenPauseMenu();
    helpMenu = ingame::OpenHelpMenu();
    audioMenu = ingame::OpenAudioMenu(sliders);
}

void InGamePauseMenu::Destroy() {
    for (Menu** menu : {&helpMenu, &pauseMenu, &audioMenu}) {
        MenuManager::Instance().ReleaseMenu(*menu);
        *menu = nullptr;
    }
    GameSettings::Instance().SetPaused(false);
}

void InGamePauseMenu::SetControllerError(ControllerError kind, int controller) {
    controllerError = kind;
    failedController = controller;
}

void InGamePauseMenu::ShowControllerError() const {
    constexpr std::string_view kPlaceholder = "XX";
    String message = Text(controllerError == ControllerError::Disconnected ? kDisconnectedText : kWrongControllerText);
    if (const size_t at = message.find(kPlaceholder); at != String::npos) {
        message.replace(at, kPlaceholder.size(), std::to_string(failedController + 1));
    }
    MessageBoxState::ShowMessage("ControllerError", {}, message, Text(kOkayText));
}

void InGamePauseMenu::SetPaused(bool pause) {
    if (pause && owner.GetActivity() == Activity::Uninterruptible) return;

    if (controllerError != ControllerError::None) ShowControllerError();
    if (pause) {
        Pause();
    } else if (controllerError == ControllerError::None) {
        Resume();
    }
}

void InGamePauseMenu::Pause() {
    const bool mayReplay = owner.GetActivity() == Activity::Dancing && !GameLogic::Instance().IsMultiplayerMode();
    pauseMenu->FindItem(ingame::kReplayEntry)->SetFocusable(mayReplay);
    pauseMenu->FindItem(ingame::kContainer)->SetVisible(true);
    pauseMenu->FindItem(ingame::kBorder)->SetVisible(true);
    pauseMenu->SetVisible(true);
    ShowCursor(true);

    Song::Instance().SetPaused(true);
    GameSettings::Instance().SetPaused(true);
    AudioPlayer::Instance().PauseSound(kAllSounds);
    countdown = 0;
    acceptsMessages = true;
}

void InGamePauseMenu::Resume() {
    pauseMenu->SetVisible(false);
    pauseMenu->FindItem(ingame::kContainer)->SetVisible(false);
    ShowCursor(false);

    Song::Instance().SetPaused(false);
    GameSettings::Instance().SetPaused(false);
    AudioPlayer::Instance().ResumeSound(kAllSounds);
    countdown = 0;
    acceptsMessages = true;
}

void InGamePauseMenu::StartResume() {
    if (owner.GetActivity() != Activity::Dancing) return SetPaused(false);

    ShowCursor(false);
    pauseMenu->FindItem(ingame::kContainer)->SetVisible(false);
    countdown = kCountdownSeconds;
}

void InGamePauseMenu::Update(float dt) {
    if (IsCountingDown()) return UpdateCountdown(dt);

    const bool paused = GameSettings::Instance().IsPaused();
    // One key is both "back" and "pause", and must do only one thing.
    if (paused && page != Page::Pause) {
        if (!IsActionOn(GameAction::kMenuBack)) return;
        return page == Page::Audio ? LeaveAudioPage() : TurnTo(Page::Pause);
    }
    if (IsActionOn(GameAction::kMenuPause)) paused ? StartResume() : SetPaused(true);
}

void InGamePauseMenu::UpdateCountdown(float dt) {
    const bool interrupted = IsActionOn(GameAction::kMenuPause);
    countdown = interrupted ? 0 : countdown - dt;
    if (!interrupted && !IsCountingDown()) SetPaused(false);

    // Also after a controller error has refused the resumption.
    const bool backInMenu = !IsCountingDown() && pauseMenu->IsVisible();
    pauseMenu->FindItem(ingame::kContainer)->SetVisible(backInMenu);
    ShowCursor(backInMenu);
}

void InGamePauseMenu::DrawCountdown() const {
    if (!IsCountingDown()) return;
    const Vector2 screen = UnitConverter::Instance().GetScreenSize();
    TextDisplay::Instance().DrawText(
        String::CreateFormatted("[align hcenter][align vcenter][scale 2 2]%d[/scale][/align][/align]",
                                static_cast<int>(countdown + 1)),
        screen.x, screen.y, 0, 0);
}

void InGamePauseMenu::TurnTo(Page next) {
    page = next;
    pauseMenu->FindItem(ingame::kBorder)->SetVisible(page == Page::Pause);
    helpMenu->SetVisible(page == Page::Help);
    audioMenu->SetVisible(page == Page::Audio);
    if (page == Page::Audio) {
        audioMenu->Reset();
        sliders.FocusMusic();
        sliders.FitOverlays();
    }
}

void InGamePauseMenu::LeaveAudioPage() {
    TurnTo(Page::Help);
    SaveState::PushSave(SaveState::Mode::Shared);
}

void InGamePauseMenu::LeaveToFrontEnd(const char* screen) {
    SetPaused(false);
    Song::Instance().SetPaused(true);
    ShowCursor(false);
    RequestFrontEnd(screen);
}

bool InGamePauseMenu::OnMessage(MessageId id, const Variant&) {
    if (IsCountingDown()) return false;
    if (IsMessage(id, kHowToPlayClosedMessage)) {
        acceptsMessages = true;
        return false;
    }
    if (!acceptsMessages || !GameSettings::Instance().IsPaused()) return false;

    switch (page) {
    case Page::Pause: return OnPauseMessage(id);
    case Page::Help: return OnHelpMessage(id);
    case Page::Audio: return OnAudioMessage(id);
    }
    return false;
}

bool InGamePauseMenu::OnPauseMessage(MessageId id) {
    using namespace ingame;
    if (IsMessage(id, kContinueMessage)) {
        StartResume();
    } else if (IsMessage(id, kHelpMessage)) {
        TurnTo(Page::Help);
    } else if (IsMessage(id, kReplayMessage)) {
        Ask(kReplayMessage, Text(kReplayQuestionText) + "[br]" + Text(kReplayWarningText));
    } else if (IsMessage(id, kSongChoiceMessage)) {
        Ask(kSongChoiceMessage, Text(kLeaveQuestionText));
    } else if (IsMessage(id, kMainMenuMessage)) {
        Ask(kMainMenuMessage, Text(kLeaveQuestionText));
    } else if (IsConfirmation(id, kSongChoiceMessage)) {
        LeaveToFrontEnd(GetSongChoiceScreen());
    } else if (IsConfirmation(id, kMainMenuMessage)) {
        LeaveToFrontEnd(nullptr);
    } else if (IsConfirmation(id, kReplayMessage)) {
        SetPaused(false);
        owner.ReplaySong();
        return false;
    } else {
        // The consoles' entries, which do nothing here.
        return IsMessage(id, "Menu/IngamePause/Leaderboards") || IsMessage(id, "Menu/IngamePause/Achievements") ||
               IsConfirmation(id, "Menu/IngamePause/SignIn");
    }
    return true;
}

bool InGamePauseMenu::OnHelpMessage(MessageId id) {
    if (IsMessage(id, ingame::kHowToPlayMessage)) {
        acceptsMessages = false;
        HowToPlayOverlay::OpenGamePlay(GameLogic::Instance().GetDeviceType(0));
    } else if (IsMessage(id, ingame::kControlsMessage)) {
        acceptsMessages = false;
        HowToPlayOverlay::OpenControls();
    } else if (IsMessage(id, ingame::kAudioMessage)) {
        TurnTo(Page::Audio);
    } else if (IsMessage(id, ingame::kHelpBackMessage)) {
        TurnTo(Page::Pause);
    } else {
        return false;
    }
    return true;
}

bool InGamePauseMenu::OnAudioMessage(MessageId id) {
    if (IsMessage(id, kMusicVolumeChangedMessage)) {
        const float volume = sliders.music->GetValue();
        GameSettings::Instance().SetMusicVolume(volume);
        Song::Instance().SetMusicVolume(volume);
        PlayVolumeSample(volume);
    } else if (IsMessage(id, kSfxVolumeChangedMessage)) {
        GameSettings::Instance().SetSfxVolume(sliders.sfx->GetValue());
        PlayVolumeSample(sliders.sfx->GetValue());
    } else if (IsMessage(id, kMusicVolumeSelectedMessage)) {
        sliders.Select(sliders.music);
    } else if (IsMessage(id, kSfxVolumeSelectedMessage)) {
        sliders.Select(sliders.sfx);
    } else if (IsMessage(id, kMenuBackMessage)) {
        LeaveAudioPage();
    } else {
        if (IsMessage(id, kBackButtonSelectedMessage)) sliders.Select(nullptr);
        return false;
    }
    return true;
}

}  // namespace tavrolo
