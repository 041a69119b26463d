#pragma once

#include "game/frontend/host/front_end_host.h"
#include "game/menu/menu_input.h"

namespace tavrolo {

/// The backdrop and a way back to the main menu, for pages that only a console fills.
class BlankScreen : public FrontEndScreen {
public:
    using FrontEndScreen::FrontEndScreen;

    bool HandleInput(float /*dt*/) override {
        if (IsActionOn(GameAction::kMenuBack)) host.RequestMainMenu();
        return false;
    }
};

using AchievementsScreen = BlankScreen;
using BalanceBoardCheckScreen = BlankScreen;

}  // namespace tavrolo
