#pragma once

#include "game/menu/items/menu_text.h"
#include "game/menu/menu.h"

namespace tavrolo {

/// The menu of a message box or of the save popup: a box on a darkened screen, with a message and up to two buttons.
/// The `MenuManager` owns it, from `BuildMenu` until the host state releases it by name; this is a view of its items.
struct PopupMenu {
    struct Shape {
        const char* name;
        bool hasHeadline;
        bool hasCancel;
    };

    /// Adds the menu to the open ones, hidden.
    static PopupMenu BuildMenu(const Shape& shape);

    /// False, with a report, when no host state has built the menu.
    bool Find(std::string_view name);

    void Show();
    void Hide();

    Menu* menu = nullptr;
    MenuItem* box = nullptr;
    MenuText* headline = nullptr;  // Null in a shape without one, as is `cancelButton`.
    MenuText* message = nullptr;
    MenuText* continueButton = nullptr;
    MenuText* cancelButton = nullptr;
};

}  // namespace tavrolo
