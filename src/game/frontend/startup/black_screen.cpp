#include "game/frontend/startup/black_screen.h"

#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"

namespace tavrolo {

void DrawOnBlackScreen(const Camera& camera, const std::function<void()>& draw) {
    RenderDevice& device = RenderDevice::Instance();
    RenderWindow& window = device.GetMainWindow();
    window.Bind();
    {
        const ScopedCamera scoped(camera);
        device.BeginScene();
        device.Clear(ClearFlags::All, Color32::kBlack);
        draw();
        device.EndScene();
    }
    window.RequestResolve();
}

}  // namespace tavrolo
