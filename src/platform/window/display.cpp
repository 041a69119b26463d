#include "platform/window/display.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace platform {
namespace {

constexpr int kMainScreen = 0;
constexpr DisplayMode kModeWithoutScreen{1024, 768};

int Scale(int length, double factor) {
    return static_cast<int>(std::lround(length * factor));
}

}  // namespace

std::vector<DisplayMode> ListDisplayModes(DisplayMode current) {
    std::vector<DisplayMode> modes{{current.width, current.height}};
    const int count = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetNumDisplayModes(kMainScreen) : 0;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(kMainScreen, i, &mode) == 0) modes.push_back({mode.w, mode.h});
    }
    std::sort(modes.begin(), modes.end());
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

DisplayMode DefaultDisplayMode() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return kModeWithoutScreen;
    SDL_DisplayMode desktop;
    const bool known = SDL_GetDesktopDisplayMode(kMainScreen, &desktop) == 0 && desktop.w > 0 && desktop.h > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return known ? DisplayMode{desktop.w, desktop.h} : kModeWithoutScreen;
}

PixelRect FitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
    const double factor =
        std::min(static_cast<double>(windowWidth) / pictureWidth, static_cast<double>(windowHeight) / pictureHeight);
    const int width = Scale(pictureWidth, factor);
    const int height = Scale(pictureHeight, factor);
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

}  // namespace platform
