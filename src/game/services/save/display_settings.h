#pragma once

#include "platform/window/display.h"

namespace tavrolo {

/// What must be known before there is a window: the size to draw at, and the language. They live in the platform's
/// settings store. Whatever goes wrong with that is traced, and the defaults take over.
class DisplaySettings {
public:
    /// Sets the language of `Localization` and returns the size. Values that are missing or absurd are stored anew,
    /// from `screen` and the current language. `reset` stores them all anew, with a size that any screen can show.
    static platform::DisplayMode Load(bool reset, platform::DisplayMode screen = platform::DefaultDisplayMode());

    /// Takes effect at the next start.
    /// False if the settings could not be written.
    static bool SaveResolution(int width, int height);
};

}  // namespace tavrolo
