#include "platform/input/input_driver.h"

#include <algorithm>
#include <memory>

#include <SDL.h>

#include "platform/input/input_collector.h"
#include "platform/input/key_map.h"
#include "platform/input/pad_hub.h"

namespace platform::InputDriver {
namespace {

struct State {
    std::unique_ptr<PadHub> pads;
    PictureArea picture;
    bool relativeMouse = false;
};

State& Driver() {
    static State state;
    return state;
}

/// The bars beside the picture count as its edge.
float ToPixel(int position, float start, float extent, int pixels) {
    const auto value = static_cast<float>(position);
    if (extent <= 0 || pixels <= 0) return value;
    const auto size = static_cast<float>(pixels);
    return std::clamp((value - start) * size / extent, 0.0f, size - 1);
}

void OnMouseMotion(const SDL_MouseMotionEvent& motion) {
    const PictureArea& picture = Driver().picture;
    if (Driver().relativeMouse) {
        Input().AddMouseMotion(static_cast<float>(motion.xrel), static_cast<float>(motion.yrel));
    } else {
        Input().MoveMouseTo(ToPixel(motion.x, picture.left, picture.width, picture.pixelsWide),
                            ToPixel(motion.y, picture.top, picture.height, picture.pixelsHigh));
    }
}

void OnMouseButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    switch (event.button) {
    case SDL_BUTTON_LEFT: Input().SetMouseButton(MouseButton::Left, down); break;
    case SDL_BUTTON_RIGHT: Input().SetMouseButton(MouseButton::Right, down); break;
    case SDL_BUTTON_MIDDLE: Input().SetMouseButton(MouseButton::Middle, down); break;
    default: break;
    }
}

void OnKey(const SDL_KeyboardEvent& event) {
    const Key key = KeyAt(event.keysym.scancode);
    if (key != Key::None && !event.repeat) Input().SetKey(key, event.type == SDL_KEYDOWN);
}

}  // namespace

bool OpenPads(DanceMatSetup mats) {
    ClosePads();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    Driver().pads = std::make_unique<PadHub>(Input(), std::move(mats));
    return true;
}

void ClosePads() {
    if (!Driver().pads) return;
    Driver().pads.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(event.key); break;
    case SDL_MOUSEMOTION: OnMouseMotion(event.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: OnMouseButton(event.button); break;
    case SDL_MOUSEWHEEL: Input().TurnWheel(static_cast<float>(event.wheel.y)); break;
    default:
        if (Driver().pads) Driver().pads->HandleEvent(event);
    }
}

void SetPictureArea(const PictureArea& area) {
    Driver().picture = area;
}

void SetRelativeMouse(bool relative) {
    Driver().relativeMouse = relative;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
}

}  // namespace platform::InputDriver
