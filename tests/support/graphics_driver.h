#pragma once

/// Call before opening a window. Picks the software rasteriser, which gives the same pixels whatever the machine's GPU.
void ChooseGraphicsDriver();

/// Call after opening a window. Unloading the driver with the window would turn its globals into leaks.
void KeepGraphicsDriverLoaded();
