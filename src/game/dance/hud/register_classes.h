#pragma once

namespace tavrolo {

/// Registers the items of the HUD.
void RegisterHudClasses();

}  // namespace tavrolo
