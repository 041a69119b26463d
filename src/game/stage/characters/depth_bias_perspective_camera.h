#pragma once

#include "engine/render/cameras/camera.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Sees what another camera sees, at slightly different depths. Every `Update` moves the near plane by the bias, so
/// the owner copies the other camera's values in before each.
class DepthBiasPerspectiveCamera : public PerspectiveCamera {
public:
    void Update(float dt) override {
        nearPlane += depthBias;
        PerspectiveCamera::Update(dt);
    }

    float depthBias = 0;
};

}  // namespace tavrolo
