#pragma once

#include "game/services/state/state_requests.h"

namespace tavrolo {

/// Switches to the front end and starts its music. Without a screen, that opens on the main menu.
inline void RequestFrontEnd(const char* screen = nullptr) {
    GameStateParameters parameters("MainMenuState");
    if (screen) parameters.SetString("screen", screen);
    RequestSwitch(parameters.SetInt("starMenuMusic", 1));
}

}  // namespace tavrolo
