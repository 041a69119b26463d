#include "game/frontend/ingame/name_entry_menu.h"

#include "game/menu/menu_manager.h"
#include "game/menu/standard_parts.h"

namespace tavrolo {
namespace {

constexpr const char* kMenuName = "NameEntryMenu";
constexpr const char* kEntryName = "Container/TextEntry";
constexpr int kTitleText = 100271;

}  // namespace

Menu* OpenNameEntryMenu() {
    const ScopedLock lock(MenuManager::Instance().GetLock());
    Menu& menu = *MenuManager::Instance().CreateMenu(kMenuName, true);
    menu.SetModal(true);

    AddShade(menu, "Container/Dark Background Image");
    MenuItem* container = menu.Add("Container");
    menu.Add<MenuScaleImage>("Container/Background", container);
    menu.Add<MenuTextEntry>(kEntryName, container)->SetFocusable();
    menu.Add<MenuText>("Container/TitleText", container)->SetTextId(kTitleText);
    menu.Load();

    MenuButton* back = AddBackButton(menu, VPoint(-200, 130), container, false);
    MenuButton* accept = AddContinueButton(menu, VPoint(180, 130), container, false);
    accept->SetEventAction(MenuEvent::Activated, kNameSelectedMessage);
    for (MenuButton* button : {back, accept}) button->Place(button->GetArea(), Align::Center, Align::Center);
    return &menu;
}

void CloseNameEntryMenu() {
    MenuManager::Instance().ReleaseMenuByName(kMenuName);
}

MenuTextEntry* FindNameEntry() {
    Menu* menu = MenuManager::Instance().FindMenu(kMenuName);
    return menu ? menu->Find<MenuTextEntry>(kEntryName) : nullptr;
}

void SetEnteredName(const String& name) {
    if (MenuTextEntry* entry = FindNameEntry()) entry->SetText(name);
}

String GetEnteredName() {
    const MenuTextEntry* entry = FindNameEntry();
    return entry ? entry->GetText() : String();
}

}  // namespace tavrolo
