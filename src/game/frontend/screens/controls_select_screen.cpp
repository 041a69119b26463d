#include "game/frontend/screens/controls_select_screen.h"

#include "engine/data/messages/message_server.h"
#include "engine/input/input_devices.h"
#include "game/frontend/overlays/balance_board_check_overlay.h"
#include "game/frontend/overlays/how_to_play_overlay.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/menu/standard_parts.h"
#include "game/services/rules/game_logic.h"

namespace tavrolo {
namespace {

constexpr const char* kKeyboard = "menu/controlSelect/keyboard";
constexpr const char* kController = "menu/controlSelect/controller";
constexpr const char* kDanceMat = "menu/controlSelect/dancemat";

/// The choices that lead on at once. Those without a device leave the players theirs.
constexpr std::pair<const char*, std::optional<DeviceType>> kChoices[] = {
    {kController, DeviceType::Controller},
    {kDanceMat, DeviceType::DanceMat},
    {"menu/controlSelect/gesture", DeviceType::Gesture},
    {"menu/controlSelect/wiiRemote", std::nullopt},
    {"menu/controlSelect/balanceBoard", std::nullopt},
};

ScreenId GetSongScreen() {
    return GameLogic::Instance().IsCareerMode() ? ScreenId::StageMap : ScreenId::SelectSong;
}

}  // namespace

void ControlsSelectScreen::Build() {
    RingScreen::Build();
    menu->Find<MenuButton>(kBackButtonName)->SetPosition(VPoint(-250, 200));
}

void ControlsSelectScreen::Enter(ScreenId previous) {
    RingScreen::Enter(previous);
    multiplayerKeyboardNoteShown = false;
}

void ControlsSelectScreen::FillRing() {
    ringMenu->AddEntry(kKeyboardText, kKeyboard);
    if (!GamepadInputPc::Instance().IsConnected(0)) return;

    if (GameLogic::IsPadDanceMat(GameLogic::Instance().GetUser())) {
        ringMenu->AddEntry(kDanceMatText, kDanceMat);
    } else {
        ringMenu->AddEntry(kControllerText, kController);
    }
}

void ControlsSelectScreen::GoBack() {
    for (const ScreenId origin : {ScreenId::MainMenu, ScreenId::Options, ScreenId::SaveSlotSelection}) {
        if (previousScreen == origin) return host.RequestScreen(origin);
    }
    switch (GameLogic::Instance().GetGameMode()) {
    case GameMode::Career: return host.RequestScreen(ScreenId::SaveSlotSelection);
    case GameMode::Quickplay: return host.RequestMainMenu();
    default: GameLogic::Instance().customizationSlot = 0; return host.RequestScreen(ScreenId::MultiplayerMode);
    }
}

bool ControlsSelectScreen::OnMessage(MessageId id, const Variant& data) {
    for (const auto& [message, device] : kChoices) {
        if (!IsMessage(id, message)) continue;
        if (device) GameLogic::Instance().SetAllDeviceTypes(*device);
        LeadOn();
        return true;
    }

    if (IsMessage(id, kKeyboard)) {
        ChooseKeyboard();
        return true;
    }
    if (IsMessage(id, kHowToPlayClosedMessage)) host.RequestScreen(ScreenId::SelectCharacter);
    if (IsMessage(id, kBoardCheckPassedMessage)) {
        GameLogic::Instance().SetAllDeviceTypes(DeviceType::BalanceBoard);
        host.RequestScreen(GetSongScreen());
    }
    return RingScreen::OnMessage(id, data);
}

void ControlsSelectScreen::ChooseKeyboard() {
    GameLogic& logic = GameLogic::Instance();
    const bool shared = logic.IsMultiplayerMode();
    logic.SetAllDeviceTypes(shared ? DeviceType::SharedKeyboard : DeviceType::Keyboard);
    if (shared && !std::exchange(multiplayerKeyboardNoteShown, true)) {
        HowToPlayOverlay::OpenMultiplayerControls();
    } else {
        LeadOn();
    }
}

void ControlsSelectScreen::LeadOn() {
    const GameLogic& logic = GameLogic::Instance();
    if (logic.IsSinglePlayerMode()) return host.RequestScreen(GetSongScreen());

    const bool usesPads = logic.UsesController(0) || logic.GetDeviceType(0) == DeviceType::DanceMat;
    host.RequestScreen(usesPads ? ScreenId::RegisterControls : ScreenId::SelectCharacter);
}

}  // namespace tavrolo
