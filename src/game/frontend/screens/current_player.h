#pragma once

#include "game/services/wardrobe/customization_options.h"

/// The player whose turn it is in the menus: the one in `GameLogic`'s customization slot.
namespace tavrolo {

/// The career's in Career, and otherwise one of the four shared looks.
CustomizationOptions& GetCurrentPlayersLook();
String GetDefaultPlayerName();

/// Flags this controller and no other. `GameLogic::kAllControllers` flags all four.
void SelectController(int controller);

}  // namespace tavrolo
