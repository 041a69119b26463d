#include "game/tools/teststates/customization_state.h"

#include "game/services/save/game_data.h"

namespace tavrolo {

void CustomizationState::Start(GameStateParameters& parameters) {
    if (!parameters.Has("screen")) parameters.SetString("screen", "CustomizationScreen");
    // No character has been chosen on the way here, which is what offers a look its first pieces.
    GameData::Instance().GatherMeshFlags();
    MainMenuState::Start(parameters);
}

}  // namespace tavrolo
