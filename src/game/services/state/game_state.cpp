#include "game/services/state/game_state.h"

#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"

namespace tavrolo {

GameState::GameState() = default;

GameState::~GameState() = default;

void GameState::CreateCameras() {
    constexpr float kFarPlane = 1200;
    RenderDevice& device = RenderDevice::Instance();

    perspectiveCamera = std::make_unique<PerspectiveCamera>();
    perspectiveCamera->farPlane = kFarPlane;
    perspectiveCamera->aspect = static_cast<float>(device.GetWidth()) / static_cast<float>(device.GetHeight());
    orthogonalCamera = std::make_unique<OrthogonalCamera>();
    UpdateCameras(0);

    renderView = std::make_unique<RenderView>(perspectiveCamera.get(), orthogonalCamera.get(), &device.GetMainWindow());
    RenderEngine::Instance().SetViews({renderView.get()});
}

void GameState::ReleaseCameras() {
    renderView.reset();
    orthogonalCamera.reset();
    perspectiveCamera.reset();
}

void GameState::UpdateCameras(float dt) {
    perspectiveCamera->Update(dt);
    orthogonalCamera->Update(dt);
}

}  // namespace tavrolo
