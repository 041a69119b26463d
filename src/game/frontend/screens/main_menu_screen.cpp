#include "game/frontend/screens/main_menu_screen.h"

#include <cmath>
#include <numbers>

#include "engine/data/messages/message_server.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/input/input_devices.h"
#include "game/frontend/leaderboards/leaderboards_overlay.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/frontend/popups/save_state.h"
#include "game/frontend/screens/current_player.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/menu/menu_input.h"
#include "game/menu/menu_manager.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/leaderboards.h"
#include "game/services/save/game_data.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

constexpr const char* kCareer = "tavrolo/menu/Career";
constexpr const char* kQuickplay = "tavrolo/menu/Quickplay";
constexpr const char* kMultiplayer = "tavrolo/menu/Multiplayer";
constexpr const char* kOptions = "tavrolo/menu/Options";
constexpr const char* kExit = "tavrolo/menu/ExitGame";
constexpr const char* kHideSplash = "tavrolo/menu/SplashScreen/hide";

constexpr RingEntry kEntries[] = {
    {kCareerText, kCareer}, {10001, kQuickplay}, {10002, kMultiplayer}, {10003, kOptions}, {20003, kExit},
};

constexpr int kPressStartText = 26000;
constexpr int kExitText = 10040;
constexpr int kStayText = 10041;

constexpr float kPulsesPerSecond = 1.7f;
constexpr float kFaintestPulse = 0.2f;

bool AreSavesOpen() {
    return GameData::Instance().HasSaveGameManager();
}

}  // namespace

struct MainMenuScreen::Choice {
    const char* message;
    void (MainMenuScreen::*act)();
    bool noSaveNeeded = false;
    bool online = false;
};

const MainMenuScreen::Choice MainMenuScreen::kChoices[] = {
    {kCareer, &MainMenuScreen::ChooseCareer},
    {kQuickplay, &MainMenuScreen::ChooseQuickplay},
    {kMultiplayer, &MainMenuScreen::ChooseMultiplayer},
    {kOptions, &MainMenuScreen::ChooseOptions},
    {"tavrolo/menu/Leaderboards", &MainMenuScreen::ChooseLeaderboards, true, true},
    {"tavrolo/menu/Achievements", &MainMenuScreen::ChooseAchievements, true},
};

void MainMenuScreen::Create() {
    RingScreen::Create();

    splashMenu = MenuManager::Instance().CreateMenu("SplashScreen", false);
    splashMenu->SetSizeMode(Menu::SizeMode::Reference);
    MenuItem* container = splashMenu->Add("Container");
    splashMenu->Add<MenuImage>("Container/background", container);
    splashMessage = splashMenu->Add<MenuText>("Container/message", container);
    splashMenu->Load();
    splashMessage->SetTextId(kPressStartText);
    splashMenu->SetVisible(false);
}

void MainMenuScreen::Build() {
    MenuItem* container = menu->Add("Container");
    ringMenu = menu->Add<RingMenu>("Container/MainRingMenu", container);
    AddPulsingOrnament();
}

void MainMenuScreen::FillRing() {
    AddEntries(kEntries);
}

void MainMenuScreen::Destroy() {
    RingScreen::Destroy();
    MenuManager::Instance().ReleaseMenu(splashMenu);
}

bool MainMenuScreen::SlidesIn() const {
    return AreSavesOpen();
}

void MainMenuScreen::Enter(ScreenId previous) {
    RingScreen::Enter(previous);
    if (AreSavesOpen()) {
        HideSplash();
    } else {
        if (GameData::IsUserSignedIn()) OpenSaves(std::nullopt);
        ShowSplash();
    }
    GameLogic::Instance().SetGameMode(GameMode::None);
    time = 0;
}

void MainMenuScreen::Leave(ScreenId next) {
    RingScreen::Leave(next);
    splashMenu->SetVisible(false);
}

void MainMenuScreen::ShowSplash() {
    GameLogic::Instance().SetPlayerCount(0);
    GameLogic::Instance().SetAllControllerFlags();
    splashMenu->SetVisible(true);
    MouseCursor::Instance().Show(false, true);
    MessageServer::Instance().SendMessage("ControllerLot/DisableMessages");
}

void MainMenuScreen::HideSplash() {
    GameLogic::Instance().SetPlayerCount(1);
    SelectController(GameLogic::Instance().GetUser());
    splashMenu->SetVisible(false);
    MouseCursor::Instance().Show(true, true);
    MessageServer::Instance().SendMessage("Tavrolo/SignOutComplete");
    MessageServer::Instance().SendMessage("ControllerLot/EnableMessages");
}

bool MainMenuScreen::HandleInput(float /*dt*/) {
    if (splashMenu->IsVisible()) return HandleSplashInput();
    if (IsActionOn(GameAction::kMenuBack)) ShowSplash();
    return false;
}

bool MainMenuScreen::HandleSplashInput() {
    for (int controller = 0; controller < kMaxPlayers; ++controller) {
        if (InputController::Instance().GetValue(GameAction::kMenuStartGame, controller) == 0) continue;

        GameLogic::Instance().customizationSlot = 0;
        MessageServer& messages = MessageServer::Instance();
        const MessageId hide = messages.GetMessageId(kHideSplash);
        if (EnsureSaveData(hide, false, controller, false)) messages.SendMessage(hide);
        return true;
    }
    return false;
}

void MainMenuScreen::Update(float dt) {
    time += dt;
    const float wave = std::sin(time * kPulsesPerSecond * 2 * std::numbers::pi_v<float>) * 0.5f + 0.5f;
    splashMessage->SetColors(splashMessage->GetTextColor().WithAlpha(Lerp(kFaintestPulse, 1.0f, wave)));

    if (savePending && !SaveState::IsUp()) ResumeAfterSave();
    MouseCursor::Instance().Show(!splashMenu->IsVisible(), true);
}

bool MainMenuScreen::EnsureSaveData(MessageId message, bool noSaveNeeded, int controller, bool online) {
    GameLogic::Instance().SetPlayerController(controller, 0);
    if (!(online ? GameData::IsUserSignedInOnline() : GameData::IsUserSignedIn())) {
        (online ? ShowOnlineSignInPrompt : ShowSignInPrompt)("tavrolo/menu/SignIn");
        return false;
    }
    if (noSaveNeeded || AreSavesOpen()) return true;

    GameData::Instance().DiscardUserData();
    OpenSaves(message);
    return false;
}

void MainMenuScreen::OpenSaves(std::optional<MessageId> thenRepeat) {
    if (std::exchange(savePending, true)) return;
    SaveState::PushSave(SaveState::Mode::Check);
    repeatMessage = thenRepeat;
}

void MainMenuScreen::ResumeAfterSave() {
    savePending = false;
    if (AreSavesOpen()) {
        GameLogic::Instance().SetPlayerCount(1);
        if (const auto message = std::exchange(repeatMessage, std::nullopt)) OnMessage(*message, {});
    } else if (!splashMenu->IsVisible()) {
        ShowSplash();
    }
    // Only now is the player's volume known.
    host.StartMenuMusic();
}

bool MainMenuScreen::OnMessage(MessageId id, const Variant& data) {
    for (const Choice& choice : kChoices) {
        if (!IsMessage(id, choice.message)) continue;
        const int controller = std::max(ringMenu->activatingController, 0);
        if (EnsureSaveData(id, choice.noSaveNeeded, controller, choice.online)) (this->*choice.act)();
        return true;
    }

    if (IsMessage(id, kExit)) {
        MessageBoxState::ShowOkayCancel("Tavrolo/ExitQuery", {}, GetMenuText(kReallyLeaveText), GetMenuText(kStayText),
                                        GetMenuText(kExitText), false);
        return true;
    }
    if (IsMessage(id, "Tavrolo/ExitQuery/continue")) RequestFinish();
    if (IsMessage(id, kHideSplash)) HideSplash();
    return RingScreen::OnMessage(id, data);
}

void MainMenuScreen::BeginSinglePlayer(GameMode mode) {
    GameLogic::Instance().SetGameMode(mode);
    GameLogic::Instance().customizationSlot = 0;
    SelectController(ringMenu->secondController);
}

void MainMenuScreen::SetDefaultProfileName() {
    GetCurrentPlayersLook().SetName(GetDefaultPlayerName());
}

void MainMenuScreen::ChooseCareer() {
    BeginSinglePlayer(GameMode::Career);
    host.RequestScreen(ScreenId::SaveSlotSelection);
}

void MainMenuScreen::ChooseQuickplay() {
    BeginSinglePlayer(GameMode::Quickplay);
    SetDefaultProfileName();
    if (GamepadInputPc::Instance().IsConnected(0)) return host.RequestScreen(ScreenId::ControlsSelect);

    GameLogic::Instance().SetDeviceType(DeviceType::Keyboard, 0);
    host.RequestScreen(ScreenId::SelectSong);
}

void MainMenuScreen::ChooseMultiplayer() {
    SelectController(ringMenu->secondController);
    host.RequestScreen(ScreenId::MultiplayerMode);
}

void MainMenuScreen::ChooseOptions() {
    SelectController(ringMenu->secondController);
    host.RequestScreen(ScreenId::Options);
}

void MainMenuScreen::ChooseLeaderboards() {
    SelectController(ringMenu->secondController);
    LeaderboardsOverlay::Open(Leaderboards::GetOverallBoardIndex(true));
}

void MainMenuScreen::ChooseAchievements() {
    host.RequestScreen(ScreenId::Achievements);
}

}  // namespace tavrolo
