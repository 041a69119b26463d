#include "game/frontend/screens/menu_screen.h"

#include <algorithm>
#include <utility>

#include "engine/data/messages/message_server.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/text/text_manager.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/menu/effects/highlight_effects.h"
#include "game/menu/menu_input.h"
#include "game/menu/menu_manager.h"
#include "game/menu/standard_parts.h"

namespace tavrolo {

void MenuScreen::Create() {
    menu = MenuManager::Instance().CreateMenu(menuName, false);
    menu->SetSizeMode(Menu::SizeMode::Reference);
    Build();
    menu->Load();
    menu->SetVisible(false);
    for (Menu* popup : popups) popup->Load();
}

void MenuScreen::Destroy() {
    for (Menu* popup : std::exchange(popups, {})) MenuManager::Instance().ReleaseMenu(popup);
    MenuManager::Instance().ReleaseMenu(menu);
}

void MenuScreen::Enter(ScreenId previous) {
    previousScreen = previous;
    if (showsCursorOnEnter) MouseCursor::Instance().Show(true, true);
    if (resetsOnEnter) menu->Reset();
    menu->SetVisible(true);
}

void MenuScreen::Leave(ScreenId /*next*/) {
    ClosePopups();
    menu->SetVisible(false);
}

bool MenuScreen::HandleInput(float /*dt*/) {
    HandleBackKey();
    return false;
}

bool MenuScreen::HandleBackKey() {
    if (!IsActionOn(GameAction::kMenuBack)) return false;
    if (!ClosePopups()) GoBack();
    return true;
}

bool MenuScreen::OnMessage(MessageId id, const Variant& /*data*/) {
    return IsMessage(id, kMenuBackMessage) && TakeBackMessage();
}

bool MenuScreen::TakeBackMessage() {
    if (!ClosePopups()) GoBack();
    return consumesBackMessage;
}

MenuButton* MenuScreen::AddCornerBackButton(Menu& into) {
    MenuButton* button = AddBackButton(into, VPoint(-250, 220), nullptr, false);
    button->SetAlign(Align::Center);
    button->SetAnchor(Align::Center);
    return button;
}

void MenuScreen::AddPulsingOrnament(MenuItem* container) {
    constexpr int kForEver = -1;
    constexpr float kSecondsBetweenPulses = 0.4f;
    AddOrnament(*menu, container, kForEver, kSecondsBetweenPulses);
}

Menu* MenuScreen::AddPopup(const char* name) {
    Menu* popup = popups.emplace_back(MenuManager::Instance().CreateMenu(name, false));
    popup->SetSizeMode(Menu::SizeMode::Reference);
    return popup;
}

bool MenuScreen::ClosePopups() {
    const bool anyOpen = std::ranges::any_of(popups, &Menu::IsVisible);
    for (Menu* popup : popups) popup->SetVisible(false);
    return anyOpen;
}

MenuText* AddTextChoice(Menu& menu, String name, MenuItem* parent, String action) {
    MenuText* choice = menu.Add<MenuText>(std::move(name), parent);
    choice->SetFocusable();
    choice->SetEventAction(MenuEvent::Activated, std::move(action));
    choice->AddEffect<MenuColorEffect>(MenuEvent::Focused);
    return choice;
}

void AskToConfirm(const char* name, int textId, int noTextId, int yesTextId) {
    MessageBoxState::ShowOkayCancel(name, {}, GetMenuText(textId), GetMenuText(noTextId), GetMenuText(yesTextId),
                                    false);
}

std::optional<int> GetMessageNumber(MessageId id, std::string_view prefix) {
    const String name = MessageServer::Instance().GetMessageName(id);
    bool found = false;
    const int number = name.StartsWith(prefix) ? StringToInt(name.substr(prefix.size()), &found) : 0;
    return found ? std::optional(number) : std::nullopt;
}

String GetMenuText(int textId) {
    return TextManager::Instance().GetText(textId);
}

}  // namespace tavrolo
