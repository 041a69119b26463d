#include "engine/frame/engine_runner.h"

#include <ctime>
#include <utility>

#include "engine/data/files/file_system.h"
#include "engine/data/messages/message_server.h"
#include "engine/data/settings/settings.h"
#include "engine/foundation/log.h"
#include "engine/foundation/random.h"
#include "engine/frame/environment.h"
#include "engine/frame/frame_pacer.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/frame/sinew_startup.h"
#include "engine/frame/time_info.h"
#include "engine/input/input_controller.h"
#include "engine/input/input_devices.h"
#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "platform/window/clock.h"
#include "platform/window/window.h"

namespace orvandel {
namespace {

void AddShortcuts(const OrvandelUserApplication& application) {
    FileSystem& files = FileSystem::Instance();
    files.AddShortcut("[PP]", application.GetProductPath());
    files.AddShortcut("[SP]", application.GetShaderPath());
    files.AddShortcut("[CP]", "[PP]/common");
}

platform::WindowSettings ReadWindowSettings() {
    // Every OpenGL 3.3 driver of note manages this much.
    constexpr int kLargestSide = 8192;
    const Settings& settings = Settings::Instance();
    const RenderDevice& unopened = RenderDevice::Instance();
    return {
        .width = ClampInt(settings.GetInt("Orvandel/Windows/BackBuffer/width", unopened.GetWidth()), 1, kLargestSide),
        .height =
            ClampInt(settings.GetInt("Orvandel/Windows/BackBuffer/height", unopened.GetHeight()), 1, kLargestSide),
        .fullScreen = settings.GetBool("Orvandel/Windows/BackBuffer/fullScreen", false),
        .vSync = settings.GetBool("Orvandel/Windows/BackBuffer/vSync", true),
    };
}

void SeedRandomGenerator() {
    const int byTheClock = static_cast<int>(std::time(nullptr));
    RandomGenerator::Seed(static_cast<uint32_t>(Settings::Instance().GetInt("Debug/Random/seed", byTheClock)));
}

/// Singletons go in the reverse order of their making, so these outlive whatever the application makes.
void CreateServices() {
    MessageServer::Instance();
    TimeInfo::Instance();
    InputController::Instance();
    TextureManager::Instance();
    ShaderManager::Instance();
    InitializeSinew();
    RenderEngine::Instance();
    MouseCursor::Instance();
}

}  // namespace

EngineRunner::EngineRunner(std::span<const std::string> arguments, OrvandelUserApplication& application)
    : application(application) {
    Environment& environment = Environment::Instance();
    environment.arguments.assign(arguments.begin(), arguments.end());
    if (environment.HasArgument("--autotest")) SetFatalErrorBoxEnabled(false);

    AddShortcuts(application);
    if (!LoadSettings()) return;
    OpenWindow();
    SeedRandomGenerator();
    CreateServices();
    started = true;
    application.Init(*this);
}

EngineRunner::~EngineRunner() {
    if (started) Shutdown();
}

bool EngineRunner::LoadSettings() {
    Settings& settings = Settings::Instance();
    settings.LoadText(application.GetDefaultConfig(), "default configuration");
    if (!settings.ApplyCommandLine(Environment::Instance().arguments)) return false;
    SetTraceEnabled(settings.GetBool("Debug/Trace/enabled"));
    return true;
}

void EngineRunner::OpenWindow() {
    const String driver = Settings::Instance().GetString("Orvandel/Windows/Driver/type");
    platform::WindowSettings settings = ReadWindowSettings();
    settings.title = application.GetWindowTitle();
    settings.offscreen = driver == "offscreen";

    if (driver != "null") {
        std::string error;
        window = platform::Window::Open(settings, error);
        if (!window) FatalError("Couldn't open a window with OpenGL 3.3: %s", error.c_str());
        if (!settings.offscreen) OpenInputDevices();
    }
    RenderDevice::Instance().Open(settings.width, settings.height, window.get());
}

void EngineRunner::Run() {
    FramePacer pacer;
    while (IsRunning()) {
        Update(pacer.BeginFrame(platform::MonotonicSeconds()));
        if (window && !window->IsMinimised()) {
            Render();
            RenderDevice::Instance().Present();
        }
        const int refreshRate = window ? window->RefreshRate() : DisplayMode().refreshRate;
        platform::SleepSeconds(pacer.PauseAfterFrame(platform::MonotonicSeconds(), refreshRate));
    }
}

bool EngineRunner::IsRunning() const {
    return started && !closeRequested && !application.WantsQuit();
}

void EngineRunner::Update(float dt) {
    PumpEvents();
    TimeInfo::Instance().Update(dt);
    PollInputDevices();
    InputController::Instance().Update(dt);
    application.Update(dt);

    MouseCursor& cursor = MouseCursor::Instance();
    cursor.Update();
    // The system's pointer stands in while the game has no picture for its own.
    if (window) window->ShowPointer(cursor.IsVisible() && !cursor.HasCursor());
}

void EngineRunner::Render() {
    TextureManager::Instance().UploadNewTextures();
    ShaderManager::Instance().LinkNewShaders();

    RenderEngine& engine = RenderEngine::Instance();
    const size_t viewCount = engine.GetViews().size();
    for (size_t index = 0; index < viewCount; ++index) {
        engine.SetCurrentViewIndex(index);
        application.Render();
    }
}

void EngineRunner::PumpEvents() {
    if (!window) return;
    const platform::WindowEvents events = window->PumpEvents();
    closeRequested = closeRequested || events.quit;
    if (events.resized) application.OnResize();
    if (!events.droppedFiles.empty()) {
        MessageServer::Instance().SendMessage(kDropFilesMessage, Variant(events.droppedFiles));
    }
}

bool EngineRunner::Shutdown() {
    const bool clean = std::exchange(started, false) && application.Exit();
    CloseInputDevices();
    DestroySingletons();
    window.reset();
    return clean;
}

}  // namespace orvandel
