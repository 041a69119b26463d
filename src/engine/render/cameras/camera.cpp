#include "engine/render/cameras/camera.h"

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
