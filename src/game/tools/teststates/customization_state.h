#pragma once

#include "game/frontend/host/main_menu_state.h"

namespace tavrolo {

/// The character-customization test: the front end, opened on its customization screen unless the parameters name
/// another. Leaving the screen goes on into the rest of the front end.
class CustomizationState : public MainMenuState {
public:
    void Start(GameStateParameters& parameters) override;
};

}  // namespace tavrolo
