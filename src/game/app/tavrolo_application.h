#pragma once

#include <memory>

#include "engine/data/messages/message_listener.h"
#include "engine/frame/frame_statistics.h"
#include "engine/frame/user_application.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/renderer.h"
#include "game/app/system_message.h"
#include "game/frontend/startup/loading_screen.h"
#include "game/services/state/game_state_stack.h"
#include "platform/window/display.h"

namespace tavrolo {

/// The game, as the `EngineRunner` sees it: the one place that knows every layer. It brings the services up and down
/// in a fixed order, owns the stack of states and the loading screen, and carries out the requests that reach it
/// through the latter. A data file that is missing or damaged, or one without songs, is a fatal error at start-up.
class TavroloApplication : public OrvandelUserApplication, public MessageListener {
public:
    explicit TavroloApplication(const platform::DisplayMode& backBuffer = {1024, 768});

    void Init(EngineRunner& runner) override;
    bool Exit() override;
    void Update(float dt) override;
    void Render() override;
    bool WantsQuit() const override { return quitRequested; }
    void OnResize() override {}

    String GetProductPath() const override { return "DvdPc/"; }
    String GetShaderPath() const override { return "DvdPc/Common/Shaders/HLSL/"; }
    String GetDefaultConfig() const override;
    String GetWindowTitle() const override { return "Kestrava"; }

    bool OnMessage(MessageId id, const Variant& data) override;

    const GameStateStack& GetStates() const { return states; }
    const LoadingScreen& GetLoadingScreen() const { return loadingScreen; }
    const FrameStatistics& GetFrameStatistics() const { return statistics; }

    /// True from a request for a change of state until the new state is in full view.
    bool IsChangingState() const { return states.IsChanging() || loadingScreen.IsActive(); }

private:
    void InitServices();

    /// Runs on the "Startup" worker. Returns the path of the first file that cannot be used, or null.
    const char* RunStartup();

    void PushFirstState();

    platform::DisplayMode backBuffer;
    ImmediateRenderer defaultRenderer;
    std::unique_ptr<OrthogonalCamera> defaultCamera;  // From `Init` to `Exit`.
    GameStateStack states;
    LoadingScreen loadingScreen;
    SystemMessage systemMessage;
    FrameStatistics statistics{0.25f};
    bool quitRequested = false;
};

}  // namespace tavrolo
