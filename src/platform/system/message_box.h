#pragma once

namespace platform {

/// Shows an error and waits until it is dismissed. Does nothing when there is no display to show it on.
void ShowErrorBox(const char* title, const char* message);

}  // namespace platform
