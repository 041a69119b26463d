#include "platform/window/window.h"

#include <SDL.h>

#include "platform/input/input_driver.h"
#include "platform/window/display.h"

namespace platform {
namespace {

/// The drivers that SDL falls back on when it finds no display. Nobody would see a window opened with them.
bool IsWithoutDisplay(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

/// Starting the video system also has SIGTERM and SIGINT turned into quit events.
bool StartVideo(bool offscreen) {
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started && !offscreen && IsWithoutDisplay(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("there is no display to open it on");
        return false;
    }
    return started;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<Window> window;
    if (StartVideo(settings.offscreen)) {
        window.reset(new Window(settings));
        if (window->Create()) return window;
    }
    error = SDL_GetError();
    return nullptr;
}

bool Window::Create() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // The window only ever receives a finished picture.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullScreen && !settings.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                              settings.height, flags);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return false;

    SDL_GL_SetSwapInterval(settings.vSync ? 1 : 0);
    // Keys are read by position, and an input method would swallow them.
    SDL_StopTextInput();
    TellInputWherePictureIs();
    return true;
}

Window::~Window() {
    InputDriver::SetPictureArea({});
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowEvents Window::PumpEvents() {
    WindowEvents events;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) {
            events.quit = true;
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            events.resized = true;
            TellInputWherePictureIs();
        } else if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) {
            if (event.type == SDL_DROPFILE) events.droppedFiles.emplace_back(event.drop.file);
            SDL_free(event.drop.file);
        } else {
            InputDriver::HandleEvent(event);
        }
    }
    return events;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window);
}

PixelRect Window::PictureArea() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return FitPicture(settings.width, settings.height, width, height);
}

int Window::DrawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window, nullptr, &height);
    return height;
}

bool Window::IsMinimised() const {
    return SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED;
}

bool Window::IsOutOfSight() const {
    if (settings.offscreen) return false;
    return IsMinimised() || (settings.fullScreen && !(SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS));
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    const bool known =
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0;
    return known ? mode.refresh_rate : DisplayMode().refreshRate;
}

void Window::ShowPointer(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// Mouse events count in window units, which on a dense screen are larger than pixels.
void Window::TellInputWherePictureIs() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const PixelRect area = FitPicture(settings.width, settings.height, width, height);
    InputDriver::SetPictureArea({static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.width),
                                 static_cast<float>(area.height), settings.width, settings.height});
}

}  // namespace platform
