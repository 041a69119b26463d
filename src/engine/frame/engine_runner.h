#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/frame/user_application.h"

namespace platform {
class Window;
}

namespace orvandel {

/// Brings the engine up around an application, runs its frames and takes it down again. One at a time, on the main
/// thread. docs/rendering.md lists the settings that it reads.
class EngineRunner : NonCopyable {
public:
    /// The data is a `std::vector<std::string>` of paths.
    static constexpr const char* kDropFilesMessage = "system/drop files";

    /// Ends by calling the application's `Init`. Failing to open the window is fatal. A malformed command line is
    /// reported and starts nothing: `Run` then returns at once and `Shutdown` gives false.
    EngineRunner(std::span<const std::string> arguments, OrvandelUserApplication& application);
    EngineRunner(int argumentCount, const char* const* arguments, OrvandelUserApplication& application)
        : EngineRunner(std::vector<std::string>(arguments, arguments + argumentCount), application) {}

    /// Shuts down, unless that has been done.
    ~EngineRunner();

    /// Runs frames by the real clock for as long as `IsRunning`.
    void Run();

    /// False once the application wants to quit, the window has been closed or the process has been asked to end.
    bool IsRunning() const;

    /// The two halves of a frame, for a caller with a clock of its own. `Render` does not present.
    void Update(float dt);
    void Render();

    /// Keeps the window answering while the application is busy outside a frame.
    void PumpEvents();

    /// Calls the application's `Exit` and returns its result, then destroys every singleton and last the window.
    bool Shutdown();

private:
    bool LoadSettings();
    void OpenWindow();

    OrvandelUserApplication& application;
    /// Null when the driver type is "null".
    std::unique_ptr<platform::Window> window;
    bool started = false;
    bool closeRequested = false;
};

}  // namespace orvandel
