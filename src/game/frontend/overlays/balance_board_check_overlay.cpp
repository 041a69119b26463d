#include "game/frontend/overlays/balance_board_check_overlay.h"

#include "engine/data/messages/message_server.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_state.h"
#include "engine/render/render_engine.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {

void BalanceBoardCheckOverlay::Push(bool functionCheck) {
    RequestPush(GameStateParameters("BalanceBoardCheckOverlay").SetInt("FunctionCheck", functionCheck));
}

void BalanceBoardCheckOverlay::Init(GameStateParameters& parameters) {
    MessageServer::Instance().AddListener(this);
    calibration.Start(parameters.GetInt("FunctionCheck") != 0);
}

void BalanceBoardCheckOverlay::Update(float dt) {
    UpdateCameras(dt);
    calibration.Update(dt);
}

void BalanceBoardCheckOverlay::Render() {
    const ScopedCamera camera(GetOrthogonalCamera());
    const RenderState::ZEnable onTop(false);
    calibration.Draw();
}

bool BalanceBoardCheckOverlay::OnMessage(MessageId id, const Variant& /*data*/) {
    const bool passed = IsMessage(id, "balance board/calibration success");
    if (!passed && !IsMessage(id, "balance board/calibration fail")) return false;

    // A second outcome before the pop would pop the state below as well.
    MessageServer::Instance().RemoveListener(this);
    calibration.Finish();
    MessageServer::Instance().SendMessage(passed ? kBoardCheckPassedMessage : kBoardCheckFailedMessage);
    RequestPop();
    return true;
}

}  // namespace tavrolo
