#include "game/tools/teststates/test_state.h"

#include "engine/data/messages/message_server.h"
#include "engine/render/device/render_device.h"

namespace tavrolo {

TestState::TestState() {
    MessageServer::Instance().AddListener(this);
}

TestState::WindowScene::WindowScene() {
    RenderDevice& device = RenderDevice::Instance();
    device.GetMainWindow().Bind();
    device.BeginScene();
    device.Clear(ClearFlags::All, Color32::kBlack);
}

TestState::WindowScene::~WindowScene() {
    RenderDevice& device = RenderDevice::Instance();
    device.EndScene();
    device.GetMainWindow().RequestResolve();
}

TestState::WindowScene TestState::ClearWindow() {
    return {};
}

}  // namespace tavrolo
