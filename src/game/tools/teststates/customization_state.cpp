#include "game/tools/teststates/customization_state.h"

namespace tavrolo {

void CustomizationState::Start(GameStateParameters& parameters) {
    if (!parameters.Has("screen")) parameters.SetString("screen", "CustomizationScreen");
    MainMenuState::Start(parameters);
}

}  // namespace tavrolo
