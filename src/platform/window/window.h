#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/pipeline_state.h"

struct SDL_Window;

namespace platform {

struct WindowSettings {
    std::string title;
    /// Of the picture, in pixels. The window starts at this size, and scales the picture to any other.
    int width = 0;
    int height = 0;
    /// A borderless window over the whole desktop.
    bool fullScreen = false;
    bool vSync = true;
    /// Draws on no screen at all, and needs none.
    bool offscreen = false;
};

/// What happened to the window since the last pump. Input goes straight to the `InputDriver`.
struct WindowEvents {
    /// The window was closed, or the process was asked to end (SIGTERM, SIGINT).
    bool quit = false;
    bool resized = false;
    std::vector<std::string> droppedFiles;
};

/// The one window, with its OpenGL 3.3 context. Main thread only.
class Window {
public:
    /// Null, with the reason in `error`, when there is no screen or no such context.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    WindowEvents PumpEvents();

    /// Shows what `Graphics::Present` has painted.
    void Swap();

    /// Where the picture lies in the window, in the window's own pixels.
    PixelRect PictureArea() const;
    int DrawableHeight() const;

    bool IsMinimised() const;

    /// Minimised, or full screen without the focus. Never true off screen.
    bool IsOutOfSight() const;

    /// Of the screen that the window is on, in hertz; 60 when it does not say.
    int RefreshRate() const;

    /// The system's own pointer, over this window.
    void ShowPointer(bool show);

private:
    explicit Window(WindowSettings settings) : settings(std::move(settings)) {}

    bool Create();
    void TellInputWherePictureIs() const;

    WindowSettings settings;
    SDL_Window* window = nullptr;
    void* context = nullptr;
};

}  // namespace platform
