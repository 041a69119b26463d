#include "engine/render/cameras/screen_projection.h"

#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"

namespace orvandel {

Vector2 ProjectToScreen(const Vector3& point, const Matrix4x4& worldViewProjection, const IntRect& viewport) {
    const Vector4 clip = worldViewProjection * Vector4(point, 1);
    return {(1 + clip.x / clip.w) * viewport.width / 2, (1 - clip.y / clip.w) * viewport.height / 2};
}

Vector2 ProjectToScreenCurrent(const Vector3& point) {
    return ProjectToScreen(point, RenderEngine::Instance().GetWorldViewProjection(),
                           RenderDevice::Instance().GetViewport());
}

Ray ScreenToRay(const Vector2& pixel, const Matrix4x4& invertedView, const Matrix4x4& projection,
                const IntRect& viewport) {
    if (viewport.width <= 0 || viewport.height <= 0) return {};
    const float x = 2 * pixel.x / viewport.width - 1;
    const float y = 1 - 2 * pixel.y / viewport.height;
    const Vector3 inView(x / projection.At(0, 0), y / projection.At(1, 1), 1);
    return {invertedView.GetTranslation(), invertedView.TransformDirection(inView).Normalized()};
}

Ray ScreenToRayCamera(const Vector2& pixel, const Camera& camera, const IntRect& viewport) {
    return ScreenToRay(pixel, camera.transform.GetMatrix(), camera.GetProjection(), viewport);
}

}  // namespace orvandel
