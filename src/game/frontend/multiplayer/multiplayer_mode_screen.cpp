#include "game/frontend/multiplayer/multiplayer_mode_screen.h"

#include <array>

#include "engine/data/messages/message_server.h"
#include "engine/input/input_controller.h"
#include "game/menu/standard_parts.h"
#include "game/services/input/game_action.h"
#include "game/services/rules/game_logic.h"

namespace tavrolo {
namespace {

constexpr const char* kFaceOff = "tavrolo/menu/mp_faceoff";
constexpr const char* kCoop = "tavrolo/menu/mp_coop";
constexpr const char* kCountChosen = "tavrolo/menu/multiplayer/playerCount";
constexpr RingEntry kModes[] = {{10029, kFaceOff}, {10028, kCoop}};

String GetIcon(const String& kind) {
    return "[CP]/Menu/Textures/icons/multiplayer_" + kind + ".TGA";
}

}  // namespace

void MultiplayerModeScreen::Build() {
    RingScreen::Build();
    countPopup = AddPopup("PlayerCountMenu");
    AddShade(*countPopup);
    MenuItem* container = countPopup->Add<MenuScaleImage>("Container");
    std::array<MenuItem*, kMaxPlayers - 1> buttons{};
    for (int players = 2; players <= kMaxPlayers; ++players) {
        const String count = std::to_string(players);
        auto* button = countPopup->Add<MenuScaleButton>("Container/Players" + count, container);
        button->SetEventAction(MenuEvent::Activated, kCountChosen + count);
        button->SetLayering(ButtonLayering::NormalOnTop);
        button->SetImageTexture(GetIcon(count), ButtonState::Normal);
        button->SetImageTexture(GetIcon(count), ButtonState::Disabled);
        button->SetImageTexture(GetIcon("hover"), ButtonState::Focused);
        button->SetImageTexture(GetIcon("selected"), ButtonState::Pressed);
        buttons[players - 2] = button;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->next = buttons[(i + 1) % buttons.size()]->GetIndex();
        buttons[i]->previous = buttons[(i + buttons.size() - 1) % buttons.size()]->GetIndex();
    }
}

void MultiplayerModeScreen::FillRing() {
    AddEntries(kModes);
}

void MultiplayerModeScreen::Enter(ScreenId previous) {
    RingScreen::Enter(previous);
    countPopup->Reset();
    // A match can be given up on any player's turn to choose a dancer.
    GameLogic::Instance().customizationSlot = 0;
}

void MultiplayerModeScreen::Leave(ScreenId next) {
    RingScreen::Leave(next);
    menu->ClearFocus();
}

bool MultiplayerModeScreen::HandleInput(float /*dt*/) {
    if (InputController::Instance().GetValue(GameAction::kMenuBack, GameLogic::Instance().GetUser()) == 0) return false;
    if (!ClosePopups()) GoBack();
    return false;
}

bool MultiplayerModeScreen::OnMessage(MessageId id, const Variant& data) {
    if (IsMessage(id, kMenuBackMessage) && countPopup->IsVisible()) {
        countPopup->SetVisible(false);
        countPopup->ClearFocus();
        return false;
    }
    if (IsMessage(id, kFaceOff)) {
        AskForPlayerCount(GameMode::MultiplayerFaceOff);
    } else if (IsMessage(id, kCoop)) {
        AskForPlayerCount(GameMode::MultiplayerCoop);
    } else if (const std::optional<int> count = GetMessageNumber(id, kCountChosen)) {
        GameLogic::Instance().SetPlayerCount(*count);
        GameLogic::Instance().customizationSlot = 0;
        host.RequestScreen(ScreenId::ControlsSelect);
        return false;
    } else {
        return RingScreen::OnMessage(id, data);
    }
    return true;
}

void MultiplayerModeScreen::AskForPlayerCount(GameMode mode) {
    GameLogic::Instance().SetGameMode(mode);
    countPopup->FindItem("Container/Players3")->SetFocusable(mode != GameMode::MultiplayerCoop);
    countPopup->SetVisible(true);
    countPopup->SetFocusByName("Container/Players2");
}

}  // namespace tavrolo
