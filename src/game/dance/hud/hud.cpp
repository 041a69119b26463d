#include "game/dance/hud/hud.h"

#include "game/menu/menu_manager.h"

namespace tavrolo {

void Hud::Load() {
    menu = MenuManager::Instance().CreateMenu("Hud", true);
}

void Hud::Start() {
    menu->SetSizeMode(Menu::SizeMode::SafeArea);
    menu->SetVisible(true);
    menu->SetActive(true);
}

void Hud::Unload() {
    MenuManager::Instance().ReleaseMenu(menu);
    menu = nullptr;
}

void Hud::SetActive(bool active) {
    menu->SetActive(active);
}

}  // namespace tavrolo
