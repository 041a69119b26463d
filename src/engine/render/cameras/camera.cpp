#include "engine/render/cameras/camera.h"

#include <cstring>

#include "engine/render/device/render_device.h"

namespace orvandel {

Matrix4x4 MakePerspectiveProjection(float fov, float aspect, float nearPlane, float farPlane) {
    const float yScale = 1 / std::tan(fov * 0.5f);
    const float depth = farPlane - nearPlane;
    // clang-format off
    return {yScale / aspect, 0,      0,                0,
            0,               yScale, 0,                0,
            0,               0,      farPlane / depth, -nearPlane * farPlane / depth,
            0,               0,      1,                0};
    // clang-format on
}

const Camera::Derived& Camera::Derive() const {
    const Matrix4x4& placement = transform.GetMatrix();
    const auto same = [](const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (derived.known && same(derived.placement, placement) && same(derived.projection, projection)) return derived;
    derived = {.placement = placement, .projection = projection, .view = placement.Inverted(), .known = true};
    return derived;
}

Frustum Camera::GetFrustum() const {
    const Derived& current = Derive();
    if (!current.frustum) derived.frustum.emplace(projection * current.view);
    return *current.frustum;
}

void PerspectiveCamera::Update(float) {
    if (autoAspect) {
        const RenderDevice& device = RenderDevice::Instance();
        aspect = static_cast<float>(device.GetWidth()) / static_cast<float>(device.GetHeight());
    }
    projection = MakePerspectiveProjection(fov, aspect, nearPlane, farPlane);
}

OrthogonalCamera::OrthogonalCamera() {
    const RenderDevice& device = RenderDevice::Instance();
    SetBounds(static_cast<float>(device.GetWidth()), static_cast<float>(device.GetHeight()));
}

void OrthogonalCamera::SetBounds(float width, float height) {
    left = top = 0;
    right = width;
    bottom = height;
    OrthogonalCamera::Update(0);
}

void OrthogonalCamera::Update(float) {
    const float width = right - left, height = bottom - top, depth = farPlane - nearPlane;
    // clang-format off
    projection = {2 / width, 0,           0,         -(left + right) / width,
                  0,         -2 / height, 0,         (top + bottom) / height,
                  0,         0,           1 / depth, -nearPlane / depth,
                  0,         0,           0,         1};
    // clang-format on
}

}  // namespace orvandel
