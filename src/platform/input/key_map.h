#pragma once

#include <SDL_scancode.h>

#include "platform/input/controls.h"

namespace platform {

/// The key at a position of the keyboard; `Key::None` for the ones that have no code.
Key KeyAt(SDL_Scancode position);

}  // namespace platform
