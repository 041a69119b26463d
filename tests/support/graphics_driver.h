#pragma once

#include <string>

/// Call before opening a window. Picks the software rasteriser, which gives the same pixels whatever the machine's GPU.
/// The driver's cache of compiled shaders is off, so that no run depends on the one before, unless it was asked for.
void ChooseGraphicsDriver();

/// For timing what a player waits: for the next window, the driver keeps its compiled shaders in `folder` from run
/// to run, as it does for the game outside the tests. Left off under the address sanitizer, whose leak check cannot
/// walk the driver's threads once the cache holds entries.
void KeepDriverShaderCache(const std::string& folder);

/// Call after opening a window. Unloading the driver with the window would turn its globals into leaks.
void KeepGraphicsDriverLoaded();
