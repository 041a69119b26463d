#include "game/frontend/multiplayer/register_controls_screen.h"

#include <algorithm>

#include "engine/data/messages/message_server.h"
#include "engine/input/input_devices.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/menu/items/ring_menu.h"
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
constexpr float kMessageSeconds = 5;
constexpr const char* kCountChosen = "tavrolo/menu/multiplayer/playerCount";

bool IsOn(InputId action, int controller) {
    return InputController::Instance().GetValue(action, controller) != 0;
}

}  // namespace

std::vector<int> RegisterControlsScreen::DealPlayers(const std::vector<int>& joined, int user, int players) {
    std::vector<int> order = joined;
    if (const auto own = std::ranges::find(order, user); own != order.end()) std::rotate(order.begin(), own, own + 1);

    std::vector<int> dealt;
    const int count = static_cast<int>(joined.size());
    for (int player = 0; player < players; ++player)
        dealt.push_back(player < count ? order[player] : joined[player % count]);
    return dealt;
}

void RegisterControlsScreen::Build() {
    MenuItem* container = menu->Add<MenuScaleImage>("Container");
    menu->Add<MenuImage>("Container/Stripe", container);
    menu->Add<MenuText>("Container/headline1", container)->SetTextId(kPressText);
    menu->Add<MenuImage>("Container/headline2", container)->SetTexture("[CP]/menu/TexturesXbox/x_button.tga");
    menu->Add<MenuText>("Container/headline3", container)->SetTextId(kToJoinText);
    message = menu->Add<MenuText>("Container/message", container);
    message->SetTextId(kTooFewText);
    for (int controller = 0; controller < kMaxPlayers; ++controller) {
        const String number = std::to_string(controller + 1);
        seats[controller] = {menu->Add<MenuControllerIcon>("Container/Icon" + number, container),
                             menu->Add<MenuText>("Container/PlayerName" + number, container)};
    }
    backButton = AddCornerBackButton();
    MenuButton* forward = AddContinueButton(*menu, VPoint(250, 220), nullptr, false, false);
    forward->Place(forward->GetArea(), Align::Center, Align::Center);
}

void RegisterControlsScreen::Create() {
    MenuScreen::Create();
    for (int controller = 0; controller < kMaxPlayers; ++controller) {
        Seat& seat = seats[controller];
        seat.joined = false;
        seat.names->SetTextId(kFirstPlayerNameText + controller);
        seat.names->SetVisible(false);
    }
    message->SetVisible(false);
}

void RegisterControlsScreen::Enter(ScreenId previous) {
    GameLogic::Instance().customizationSlot = 0;
    // The count stays in the game logic too: this screen may be left for the controls and entered again.
    requiredPlayers = GameLogic::Instance().GetPlayerCount();
    messageSeconds = 0;
    Update(0);
    MenuScreen::Enter(previous);
}

void RegisterControlsScreen::Leave(ScreenId next) {
    MenuScreen::Leave(next);
    menu->ClearFocus();
}

bool RegisterControlsScreen::HandleInput(float /*dt*/) {
    const int user = GameLogic::Instance().GetUser();
    if (IsOn(GameAction::kMenuBack, user)) host.RequestScreen(ScreenId::ControlsSelect);

    // A click counts as going forward, which must not outdo the back button that it lands on.
    if (IsOn(GameAction::kMenuForward, user) && !backButton->HitTest(GetCursorPosition())) {
        const bool playable = Refresh(true);
        MenuManager::Instance().PlayUiSound(playable ? UiSound::Click : UiSound::ClickNegative);
        if (!playable) return false;
        AssignPlayers();
        host.RequestScreen(ScreenId::SelectCharacter);
        return false;
    }
    ReadJoinButtons();
    return false;
}

void RegisterControlsScreen::ReadJoinButtons() {
    const bool onMats = GameLogic::IsPadDanceMat(GameLogic::Instance().GetUser());
    bool changed = false;
    for (int controller = 0; controller < kMaxPlayers; ++controller) {
        bool& seated = seats[controller].joined;
        const bool wantsIn = IsOn(GameAction::kMenuJoin, controller);
        const bool toggles = seated ? !wantsIn && IsOn(GameAction::kMenuBack, controller)
                                    : wantsIn && GameLogic::IsPadDanceMat(controller) == onMats;
        if (!toggles) continue;
        seated = !seated;
        changed = true;
        MenuManager::Instance().PlayUiSound(seated ? UiSound::Click : UiSound::ClickNegative);
    }
    if (changed) Refresh(false);
}

void RegisterControlsScreen::Update(float dt) {
    Refresh(false);
    messageSeconds -= dt;
    message->SetVisible(messageSeconds > 0);
}

bool RegisterControlsScreen::OnMessage(MessageId id, const Variant& /*data*/) {
    if (IsMessage(id, "tavrolo/mainmenu/continue")) {
        if (auto* ring = menu->Find<RingMenu>("MultiplayerModeMenu_1")) ring->PressCurrent();
    } else if (const std::optional<int> count = GetMessageNumber(id, kCountChosen)) {
        GameLogic& logic = GameLogic::Instance();
        joined.clear();
        requiredPlayers = *count;
        logic.SetPlayerCount(*count);
        logic.customizationSlot = 0;
        host.RequestScreen(ScreenId::ControlsSelect);
        menu->SetVisible(true);
        for (Seat& seat : seats) seat.joined = false;
        messageSeconds = 0;
        message->SetVisible(false);
        Refresh(false);
    } else if (IsMessage(id, kMenuBackMessage)) {
        host.RequestScreen(ScreenId::ControlsSelect);
    }
    return false;
}

bool RegisterControlsScreen::Refresh(bool showMessages) {
    const int user = GameLogic::Instance().GetUser();
    seats[user].joined = true;
    joined.clear();
    for (int controller = 0; controller < kMaxPlayers; ++controller) {
        Seat& seat = seats[controller];
        // The user's own too: without a pad it is not counted.
        seat.joined = seat.joined && GamepadInputPc::Instance().IsConnected(controller);
        if (seat.joined) joined.push_back(controller);
        seat.icon->SetColor(ColorF::kWhite.WithAlpha(seat.joined ? 1 : 0.3f));
        seat.icon->SetCycling(false);
        seat.icon->SetIndex(controller);
        seat.names->SetText({});
        seat.names->SetVisible(seat.joined);
    }

    const int count = static_cast<int>(joined.size());
    if (count > 1 && requiredPlayers > 0) {
        const std::vector<int> dealt = DealPlayers(joined, user, requiredPlayers);
        for (int player = 0; player < requiredPlayers; ++player) {
            MenuText& names = *seats[dealt[player]].names;
            const String earlier = names.GetText();
            names.SetText((earlier.empty() ? "" : earlier + "[br]") + GetMenuText(kFirstPlayerNameText + player));
        }
        // A user without a pad plays on none of them.
        if (!seats[user].joined) seats[user].names->SetVisible(false);
    } else {
        seats[user].names->SetText(GetMenuText(kFirstPlayerNameText));
        seats[user].names->SetVisible(true);
    }

    const bool uneven = GameLogic::Instance().GetGameMode() == GameMode::MultiplayerCoop && count % 2 != 0;
    if (count >= 2 && !uneven) return true;
    if (showMessages) ShowMessage(count < 2 ? kTooFewText : kUnevenTeamsText);
    return false;
}

void RegisterControlsScreen::ShowMessage(int textId) {
    message->SetTextId(textId);
    message->SetVisible(true);
    messageSeconds = kMessageSeconds;
}

void RegisterControlsScreen::AssignPlayers() {
    GameLogic& logic = GameLogic::Instance();
    logic.SetPlayerCount(requiredPlayers);
    logic.customizationSlot = 0;
    const std::vector<int> dealt = DealPlayers(joined, logic.GetUser(), requiredPlayers);
    for (int player = 0; player < kMaxPlayers; ++player) {
        logic.SetPlayerController(player < requiredPlayers ? dealt[player] : 0, player);
    }
}

}  // namespace tavrolo
