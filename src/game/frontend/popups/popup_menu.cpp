#include "game/frontend/popups/popup_menu.h"

#include "engine/foundation/log.h"
#include "game/menu/effects/highlight_effects.h"
#include "game/menu/items/menu_scale_image.h"
#include "game/menu/menu_manager.h"
#include "game/menu/standard_parts.h"

namespace tavrolo {
namespace {

constexpr const char* kBox = "Container/Background Image";
constexpr const char* kHeadline = "Container/Headline";
constexpr const char* kMessage = "Container/Message";
constexpr const char* kContinue = "Container/Continue";
constexpr const char* kCancel = "Container/Cancel";

MenuText* AddButton(Menu& menu, MenuItem* container, const char* name, float width) {
    MenuText* button = menu.Add<MenuText>(name, container);
    button->Place(VRect(0, -75, width, 50), Align::Bottom, Align::Bottom);
    button->SetFocusable();
    button->AddEffect<MenuColorEffect>(MenuEvent::Focused);
    return button;
}

}  // namespace

PopupMenu PopupMenu::BuildMenu(const Shape& shape) {
    MenuManager& manager = MenuManager::Instance();
    const ScopedLock lock(manager.GetLock());
    Menu& menu = *manager.CreateMenu(shape.name, false);
    PopupMenu popup{&menu};

    AddShade(menu);
    MenuItem* container = menu.Add("Container");
    container->Place(VRect(0, 0, 600, 400), Align::Center, Align::Center);

    auto* box = menu.Add<MenuScaleImage>(kBox, container);
    box->SetArea(VRect(0, 0, 400, 400));
    box->SetTexture("[CP]/Menu/Textures/popupBox.tga");
    popup.box = box;

    if (shape.hasHeadline) {
        popup.headline = menu.Add<MenuText>(kHeadline, container);
        popup.headline->SetArea(VRect(0, 0, 400, 50));
    }
    popup.message = menu.Add<MenuText>(kMessage, container);
    popup.message->SetArea(VRect(0, 50, 400, 300));
    popup.continueButton = AddButton(menu, container, kContinue, 300);
    if (shape.hasCancel) {
        popup.cancelButton = AddButton(menu, container, kCancel, 500);
        popup.continueButton->previous = popup.continueButton->next = popup.cancelButton->GetIndex();
        popup.cancelButton->previous = popup.cancelButton->next = popup.continueButton->GetIndex();
    }

    menu.Load();
    menu.SetFocus(popup.continueButton);
    menu.SetVisible(false);
    return popup;
}

bool PopupMenu::Find(std::string_view name) {
    menu = MenuManager::Instance().FindMenu(name);
    if (!menu) {
        DebugPrint("The popup \"%s\" was pushed over a state that has not built it", String(name).CStr());
        return false;
    }
    box = menu->FindItem(kBox);
    headline = menu->Find<MenuText>(kHeadline);
    message = menu->Find<MenuText>(kMessage);
    continueButton = menu->Find<MenuText>(kContinue);
    cancelButton = menu->Find<MenuText>(kCancel);
    return true;
}

void PopupMenu::Show() {
    MenuManager::Instance().BringToTop(menu);
    menu->SetVisible(true);
}

void PopupMenu::Hide() {
    if (menu) menu->SetVisible(false);
}

}  // namespace tavrolo
