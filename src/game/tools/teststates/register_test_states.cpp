#include "game/tools/teststates/register_test_states.h"

#include "engine/data/object/factory.h"
#include "game/tools/teststates/customization_state.h"
#include "game/tools/teststates/debug_menu_state.h"
#include "game/tools/teststates/input_test_state.h"
#include "game/tools/teststates/level_test_state.h"
#include "game/tools/teststates/menu_test_state.h"
#include "game/tools/teststates/render_test_state.h"
#include "game/tools/teststates/wbc_test_state.h"

namespace tavrolo {

void RegisterTestStateClasses() {
    Factory<GameState>& states = Factory<GameState>::Instance();
    states.Register<DebugMenuState>("DebugMenuState");
    states.Register<CustomizationState>("CustomizationState");
    states.Register<InputTestState>("InputTestState");
    states.Register<RenderTestState>("RenderTestState");
    states.Register<LevelTestState>("LevelTestState");
    states.Register<MenuTestState>("MenuTestState");
    states.Register<WbcTestState>("WbcTestState");
}

}  // namespace tavrolo
