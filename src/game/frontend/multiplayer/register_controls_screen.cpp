#include "game/frontend/multiplayer/register_controls_screen.h"

#include "engine/input/input_devices.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/menu/menu_input.h"
#include "game/menu/menu_manager.h"
#include "game/menu/standard_parts.h"
#include "game/services/rules/game_logic.h"

namespace tavrolo {
namespace {

constexpr int kTooFewText = 27023;
constexpr int kPressText = 100521;
constexpr int kToJoinText = 100522;
constexpr int kUnevenTeamsText = 100523;

bool IsOn(InputId action, int controller) {
    return InputController::Instance().GetValue(action, controller) != 0;
}

}  // namespace

void RegisterControlsScreen::Build() {
    MenuItem* container = menu->Add<MenuScaleImage>("Container");
    menu->Add<MenuImage>("Container/Stripe", container);
    menu->Add<MenuText>("Container/headline1", container)->SetTextId(kPressText);
    menu->Add<MenuImage>("Container/headline2", container)->SetTexture("[CP]/menu/TexturesXbox/x_button.tga");
    menu->Add<MenuText>("Container/headline3", container)->SetTextId(kToJoinText);
    message = menu->Add<MenuText>("Container/message", container);
    for (int controller = 0; controller < kMaxPlayers; ++controller) {
        const String number = std::to_string(controller + 1);
        seats[controller] = {menu->Add<MenuControllerIcon>("Container/Icon" + number, container),
                             menu->Add<MenuText>("Container/PlayerName" + number, container)};
    }
    backButton = AddCornerBackButton();
    MenuButton* forward = AddContinueButton(*menu, VPoint(250, 220), nullptr, false, false);
    forward->Place(forward->GetArea(), Align::Center, Align::Center);
}

void RegisterControlsScreen::Enter(ScreenId previous) {
    GameLogic::Instance().customizationSlot = 0;
    messageSeconds = 0;
    Update(0);
    MenuScreen::Enter(previous);
}

bool RegisterControlsScreen::HandleInput(float /*dt*/) {
    const int user = GameLogic::Instance().GetUser();
    if (IsOn(GameAction::kMenuBack, user)) {
        GoBack();
    } else if (IsOn(GameAction::kMenuForward, user) && !backButton->HitTest(GetCursorPosition())) {
        TryToContinue();
    } else {
        ReadJoinButtons();
    }
    return false;
}

void RegisterControlsScreen::ReadJoinButtons() {
    const bool onMats = GameLogic::IsPadDanceMat(GameLogic::Instance().GetUser());
    for (int controller = 0; controller < kMaxPlayers; ++controller) {
        bool& joined = seats[controller].joined;
        const bool wantsIn = IsOn(GameAction::kMenuJoin, controller);
        const bool toggles = joined ? !wantsIn && IsOn(GameAction::kMenuBack, controller)
                                    : wantsIn && GameLogic::IsPadDanceMat(controller) == onMats;
        if (!toggles) continue;
        joined = !joined;
        MenuManager::Instance().PlayUiSound(joined ? UiSound::Click : UiSound::ClickNegative);
    }
}

void RegisterControlsScreen::Update(float dt) {
    for (int controller = 0; controller < kMaxPlayers; ++controller) {
        bool& joined = seats[controller].joined;
        joined = (joined || controller == GameLogic::Instance().GetUser()) &&
                 GamepadInputPc::Instance().IsConnected(controller);
    }
    ShowSeats();
    messageSeconds -= dt;
    message->SetVisible(messageSeconds > 0);
}

std::vector<int> RegisterControlsScreen::GetJoined() const {
    std::vector<int> joined;
    for (int controller = 0; controller < kMaxPlayers; ++controller) {
        if (seats[controller].joined) joined.push_back(controller);
    }
    return joined;
}

void RegisterControlsScreen::ShowSeats() {
    const std::vector<int> joined = GetJoined();
    const int count = static_cast<int>(joined.size());
    const int seated = count < 2 ? count : GameLogic::Instance().GetPlayerCount();

    std::array<String, kMaxPlayers> names;
    for (int player = 0; player < seated; ++player) {
        String& list = names[joined[player % count]];
        list += (list.empty() ? "" : "[br]") + GetMenuText(kFirstPlayerNameText + player);
    }
    for (int controller = 0; controller < kMaxPlayers; ++controller) {
        const Seat& seat = seats[controller];
        seat.names->SetText(names[controller]);
        seat.icon->SetColor(ColorF::kWhite.WithAlpha(seat.joined ? 1 : 0.3f));
        seat.icon->SetCycling(false);
        seat.icon->SetIndex(controller);
    }
}

void RegisterControlsScreen::TryToContinue() {
    GameLogic& logic = GameLogic::Instance();
    const std::vector<int> joined = GetJoined();
    const int count = static_cast<int>(joined.size());
    if (count < 2 || (logic.GetGameMode() == GameMode::MultiplayerCoop && count % 2 != 0)) {
        message->SetTextId(count < 2 ? kTooFewText : kUnevenTeamsText);
        messageSeconds = 5;
        return MenuManager::Instance().PlayUiSound(UiSound::ClickNegative);
    }

    for (int player = 0; player < kMaxPlayers; ++player) {
        logic.SetPlayerController(player < logic.GetPlayerCount() ? joined[player % count] : 0, player);
    }
    MenuManager::Instance().PlayUiSound(UiSound::Click);
    host.RequestScreen(ScreenId::SelectCharacter);
}

}  // namespace tavrolo
