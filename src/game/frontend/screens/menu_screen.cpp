#include "game/frontend/screens/menu_screen.h"

#include "engine/data/messages/message_server.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/text/text_manager.h"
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
}

void MenuScreen::Destroy() {
    MenuManager::Instance().ReleaseMenu(menu);
}

void MenuScreen::Enter(ScreenId previous) {
    previousScreen = previous;
    MouseCursor::Instance().Show(true, true);
    menu->Reset();
    menu->SetVisible(true);
}

void MenuScreen::Leave(ScreenId /*next*/) {
    menu->SetVisible(false);
}

bool MenuScreen::HandleInput(float /*dt*/) {
    if (!IsActionOn(GameAction::kMenuBack)) return false;
    GoBack();
    return true;
}

bool MenuScreen::OnMessage(MessageId id, const Variant& /*data*/) {
    if (!IsMessage(id, kMenuBackMessage)) return false;
    GoBack();
    return true;
}

MenuButton* MenuScreen::AddCornerBackButton() {
    MenuButton* button = AddBackButton(*menu, VPoint(-250, 220), nullptr, false);
    button->SetAlign(Align::Center);
    button->SetAnchor(Align::Center);
    return button;
}

void MenuScreen::AddPulsingOrnament(MenuItem* container) {
    constexpr int kForEver = -1;
    constexpr float kSecondsBetweenPulses = 0.4f;
    AddOrnament(*menu, container, kForEver, kSecondsBetweenPulses);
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
