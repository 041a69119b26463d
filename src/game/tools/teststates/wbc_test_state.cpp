#include "game/tools/teststates/wbc_test_state.h"

#include "engine/data/messages/message_server.h"
#include "engine/input/input_controller.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/render_engine.h"
#include "game/services/input/game_action.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {

void WbcTestState::Update(float dt) {
    GameState::Update(dt);
    if (InputController::Instance().GetValue(GameAction::kCreditsExit) != 0) {
        RequestSwitch(GameStateParameters("MainMenuState"));
    } else {
        GetOrthogonalCamera().Update(dt);
    }
}

void WbcTestState::Render() {
    const WindowScene scene = ClearWindow();
    const ScopedCamera camera(GetOrthogonalCamera());
}

}  // namespace tavrolo
