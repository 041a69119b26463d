#pragma once

#include <vector>

#include "platform/graphics/pipeline_state.h"

namespace platform {

/// A back-buffer size on offer. The screen itself never changes mode: the picture is scaled to it, so every size is
/// offered as 60 Hz whatever the screen's real rate.
struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 60;

    auto operator<=>(const DisplayMode&) const = default;
};

/// The sizes that the main screen knows, and `current`, each once and smallest first.
std::vector<DisplayMode> ListDisplayModes(DisplayMode current);

/// The size to draw at on a first start: the main screen's. 1024 x 768 without a screen. May be called before there is
/// a window.
DisplayMode DefaultDisplayMode();

/// The largest centred area of a window that has the picture's aspect.
PixelRect FitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

}  // namespace platform
