#pragma once

#include <functional>

#include "engine/render/cameras/camera.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Draws a screen of its own on the main window, through `camera`: cleared to black, then whatever `draw` adds, as
/// one scene, which is then shown.
void DrawOnBlackScreen(const Camera& camera, const std::function<void()>& draw);

}  // namespace tavrolo
