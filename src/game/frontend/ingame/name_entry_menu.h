#pragma once

#include "game/menu/items/menu_text_entry.h"

/// The modal popup in which a player spells a name. Its buttons send `kNameSelectedMessage` and `kMenuBackMessage`;
/// whoever opened it listens for those, passes messages on to the entry, and closes it.
namespace tavrolo {

inline constexpr const char* kNameSelectedMessage = "menu/customization/nameSelected";

/// The `MenuManager` owns the result.
Menu* OpenNameEntryMenu();
void CloseNameEntryMenu();

/// While the menu is closed these give null, do nothing, and give an empty name.
MenuTextEntry* FindNameEntry();
void SetEnteredName(const String& name);
String GetEnteredName();

}  // namespace tavrolo
