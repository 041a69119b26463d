#pragma once

#include <string>
#include <vector>

union SDL_Event;

/// Feeds `Input()` from the machine's keyboard, mouse and pads. The window's event pump passes every event on; pads
/// come and go at any time while the driver is open. Main thread only.
namespace platform::InputDriver {

/// For mats that say nothing about what they are, which is most of them.
struct DanceMatSetup {
    /// A device whose name contains this, in any case, is a mat.
    std::string name;
    /// The button numbers of left, down, up, right, X, Y, A, B, Back and Start. Empty for the usual 0 to 9.
    std::vector<int> buttons;
};

/// Starts looking for pads. Keyboard and mouse work without it, and still do when it returns false.
bool OpenPads(DanceMatSetup mats = {});
void ClosePads();

/// Ignores events that are not input.
void HandleEvent(const SDL_Event& event);

/// Where the picture lies in the window, in the units of mouse events, and its size in back-buffer pixels.
struct PictureArea {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
};

/// While the area is empty, window coordinates are taken as they come.
void SetPictureArea(const PictureArea& area);

/// In mouse-look mode the pointer is captured and only its motion is reported.
void SetRelativeMouse(bool relative);

}  // namespace platform::InputDriver
