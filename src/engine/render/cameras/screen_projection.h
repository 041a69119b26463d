#pragma once

#include "engine/foundation/math/ray.h"
#include "engine/foundation/math/rect.h"

/// Between the world and the screen. Pixels count from the viewport's top left.
namespace orvandel {

class Camera;

Vector2 ProjectToScreen(const Vector3& point, const Matrix4x4& worldViewProjection, const IntRect& viewport);

/// With the `RenderEngine`'s matrices and the device's viewport.
Vector2 ProjectToScreenCurrent(const Vector3& point);

/// The ray from a perspective camera through a pixel; the default ray for an empty viewport.
Ray ScreenToRay(const Vector2& pixel, const Matrix4x4& invertedView, const Matrix4x4& projection,
                const IntRect& viewport);
Ray ScreenToRayCamera(const Vector2& pixel, const Camera& camera, const IntRect& viewport);

}  // namespace orvandel
