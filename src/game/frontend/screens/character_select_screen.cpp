#include "game/frontend/screens/character_select_screen.h"

#include "engine/data/messages/message_server.h"
#include "game/frontend/dressing/customization_screen.h"
#include "game/frontend/screens/current_player.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"

namespace tavrolo {
namespace {

constexpr const char* kCharacterChosen = "tavrolo/menu/selectCharacter/";
constexpr const char* kLeaveQuestion = "tavrolo/menu/songSelect/backToMultiplayerMode";

// The women come first, and each gender has a row.
constexpr int kPerGender = 3;

void ChooseCharacter(int character) {
    GameLogic& logic = GameLogic::Instance();
    logic.SetChosenCharacter(character, logic.customizationSlot);

    CustomizationOptions& look = GetCurrentPlayersLook();
    look.SetGender(character < kPerGender ? Gender::Female : Gender::Male);
    if (const int base = character % kPerGender; base < look.GetMeshCount(Slot::Base)) look.SetMesh(Slot::Base, base);
    look.SetAllMeshFlags(false);
    look.ApplyDefaults();
    GameData::Instance().GatherMeshFlags();
}

}  // namespace

void CharacterSelectScreen::Build() {
    MenuItem* container = menu->Add("Container");
    for (int i = 0; i < kCharacterCount; ++i) buttons[i] = AddCharacterButton(i, container);
    for (int i = 0; i < kCharacterCount; ++i) {
        MenuItem& right = *buttons[i / kPerGender * kPerGender + (i + 1) % kPerGender];
        buttons[i]->next = right.GetIndex();
        right.previous = buttons[i]->GetIndex();
    }
    firstButton = buttons.front();

    AddCornerBackButton();
    playerName = menu->Add<MenuText>("MultiplayerInfo");
    playerIcon = menu->Add<MenuControllerIcon>("PlayerIcon");
    playerIcon->SetPosition(VPoint(50, 30));
    playerIcon->SetCycling(false);

    GameLogic& logic = GameLogic::Instance();
    if (!logic.IsMultiplayerMode() && logic.GetPlayerCount() > 1) logic.SetPlayerCount(1);
    if (GetCurrentPlayersLook().GetName().empty()) GetCurrentPlayersLook().SetName(GetDefaultPlayerName());
    playerName->SetText(GetCurrentPlayersLook().GetName());
}

MenuScaleButton* CharacterSelectScreen::AddCharacterButton(int character, MenuItem* container) {
    // The items' names count the men first.
    const String name = String::CreateFormatted("Container/SelectChar%d", (character + kPerGender) % kCharacterCount);
    auto* button = menu->Add<MenuScaleButton>(name, container);
    // Three to a row, the women's above the men's; the cast may lay them out anew.
    button->SetPosition(VPoint(100 + 200 * static_cast<float>(character % kPerGender),
                               100 + 200 * static_cast<float>(character / kPerGender)));
    button->SetSize(VPoint(400, 400));
    button->SetEventAction(MenuEvent::Activated, kCharacterChosen + std::to_string(character));
    menu->Add<MenuImage>(name + "/Portrait", button);
    return button;
}

void CharacterSelectScreen::Enter(ScreenId previous) {
    MenuScreen::Enter(previous);
    menu->SetFocus(firstButton);

    const bool takesTurns = GameLogic::Instance().IsMultiplayerMode();
    playerName->SetVisible(takesTurns);
    playerIcon->SetVisible(takesTurns);
    if (takesTurns) ShowWhoseTurn();
}

void CharacterSelectScreen::ShowWhoseTurn() {
    GetCurrentPlayersLook().SetName(GetDefaultPlayerName());
    playerName->SetText(GetCurrentPlayersLook().GetName());

    const GameLogic& logic = GameLogic::Instance();
    const int controller = logic.GetPlayerController(logic.customizationSlot);
    SelectController(controller);
    playerIcon->SetIndex(controller);
}

void CharacterSelectScreen::Leave(ScreenId next) {
    menu->ClearFocus();
    MenuScreen::Leave(next);
    if (GameLogic::Instance().IsMultiplayerMode()) SelectController(GameLogic::Instance().GetUser());
}

void CharacterSelectScreen::Create() {
    MenuScreen::Create();
    // The pictures say who is who.
    for (MenuScaleButton* button : buttons) button->SetText("");
}

void CharacterSelectScreen::GoBack() {
    menu->SetVisible(false);
    static_cast<CustomizationScreen*>(host.GetScreen(ScreenId::Customization))->returnToCharacterSelect = false;
    switch (GameLogic::Instance().GetGameMode()) {
    case GameMode::Career: return host.RequestScreen(ScreenId::SaveSlotSelection);
    case GameMode::Quickplay: return MenuScreen::GoBack();
    default: AskToConfirm(kLeaveQuestion, kReallyLeaveText);
    }
}

bool CharacterSelectScreen::OnMessage(MessageId id, const Variant& data) {
    if (const std::optional<int> character = GetMessageNumber(id, kCharacterChosen)) {
        ChooseCharacter(*character);
        host.RequestScreen(ScreenId::Customization);
        return true;
    }
    if (IsMessage(id, String(kLeaveQuestion) + "/continue")) {
        menu->SetVisible(false);
        host.RequestScreen(ScreenId::MultiplayerMode);
    }
    if (IsMessage(id, String(kLeaveQuestion) + "/cancel")) menu->SetVisible(true);
    return MenuScreen::OnMessage(id, data);
}

}  // namespace tavrolo
