#include "platform/system/message_box.h"

#include <cstdlib>

#include <SDL.h>

namespace platform {

void ShowErrorBox(const char* title, const char* message) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message, nullptr);
}

}  // namespace platform
