#include "game/tools/teststates/test_state.h"

#include "engine/data/messages/message_server.h"
#include "engine/render/device/render_device.h"

namespace tavrolo {

TestState::TestState() {
    MessageServer::Instance().AddListener(this);
}

RenderDevice& TestState::ClearWindow() {
    RenderDevice& device = RenderDevice::Instance();
    device.GetMainWindow().Bind();
    device.Clear(ClearFlags::All, Color32::kBlack);
    return device;
}

}  // namespace tavrolo
