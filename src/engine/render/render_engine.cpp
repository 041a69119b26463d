#include "engine/render/render_engine.h"

#include "engine/render/cameras/camera.h"

namespace orvandel {

RenderEngine::RenderEngine() {
    Apply(OrthogonalCamera());
}

void RenderEngine::PushCamera(const Camera& camera) {
    cameras.push_back(&camera);
    Apply(camera);
}

void RenderEngine::PopCamera() {
    if (!cameras.empty()) cameras.pop_back();
    if (!cameras.empty()) Apply(*cameras.back());
}

void RenderEngine::SetWorld(const Matrix4x4& matrix) {
    world = matrix;
    worldViewProjection = viewProjection * world;
}

void RenderEngine::Apply(const Camera& camera) {
    view = camera.GetView();
    projection = camera.GetProjection();
    viewProjection = projection * view;
    worldViewProjection = viewProjection * world;
}

}  // namespace orvandel
