#pragma once

#include "engine/foundation/math/transform.h"
#include "engine/render/cameras/frustum.h"

namespace orvandel {

/// Left-handed, with depth 0 at the near plane and 1 at the far one. `fov` is vertical, in radians.
Matrix4x4 MakePerspectiveProjection(float fov, float aspect, float nearPlane, float farPlane);

/// A placement, which looks along its +Z, and a projection. The view and the frustum always follow the transform; the
/// projection follows a derived camera's fields at its next `Update`.
class Camera {
public:
    virtual ~Camera() = default;

    virtual void Update(float /*dt*/) {}

    Matrix4x4 GetView() const { return transform.GetMatrix().Inverted(); }
    const Matrix4x4& GetProjection() const { return projection; }

    /// In world space. Worked out on each call.
    Frustum GetFrustum() const { return Frustum(projection * GetView()); }

    Transform transform;

protected:
    Matrix4x4 projection;
};

class PerspectiveCamera : public Camera {
public:
    PerspectiveCamera() { PerspectiveCamera::Update(0); }

    void Update(float dt) override;

    /// Vertical, in radians.
    float fov = kPi / 4;
    float aspect = 4.0f / 3;
    /// Makes `Update` take the aspect from the back buffer.
    bool autoAspect = false;
    float nearPlane = 0.2f;
    float farPlane = 1000;
};

/// Draws in pixels, with y downwards. A new one covers the back buffer.
class OrthogonalCamera : public Camera {
public:
    OrthogonalCamera();
    OrthogonalCamera(float width, float height) { SetBounds(width, height); }

    /// Takes effect at once.
    void SetBounds(float width, float height);

    void Update(float dt) override;

    float left = 0;
    float right = 1;
    float top = 0;
    float bottom = 1;
    float nearPlane = 0;
    float farPlane = 1;
};

}  // namespace orvandel
