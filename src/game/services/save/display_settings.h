#pragma once

#include <string_view>

#include "platform/system/settings_store.h"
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

private:
    /// The stored side `name` when it is one that a screen can have and `reset` is false; otherwise `fallback`,
    /// which is stored in its place.
    static int ReadOrWriteDword(platform::SettingsStore& store, std::string_view name, int fallback, bool reset);
};

}  // namespace tavrolo
