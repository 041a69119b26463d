#pragma once

#include <optional>

#include "engine/foundation/math/transform.h"
#include "engine/render/cameras/frustum.h"

namespace orvandel {

/// Left-handed, with depth 0 at the near plane and 1 at the far one. `fov` is vertical, in radians.
Matrix4x4 MakePerspectiveProjection(float fov, float aspect, float nearPlane, float farPlane);

/// A placement, which looks along its +Z, and a projection. The view and the frustum always follow the transform; the
/// projection follows a derived camera's fields at its next `Update`. Like the transform's, the view and the frustum
/// are kept from the last call, so even reading one camera from two threads needs a lock.
class Camera {
public:
    virtual ~Camera() = default;

    virtual void Update(float /*dt*/) {}

    Matrix4x4 GetView() const { return Derive().view; }
    const Matrix4x4& GetProjection() const { return projection; }

    /// In world space.
    Frustum GetFrustum() const;

    Transform transform;

protected:
    Matrix4x4 projection;

private:
    /// Worked out again whenever the placement or the projection differs by a bit from when they were last.
    struct Derived {
        Matrix4x4 placement;
        Matrix4x4 projection;
        Matrix4x4 view;
        std::optional<Frustum> frustum;
        bool known = false;
    };

    const Derived& Derive() const;

    mutable Derived derived;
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
