#pragma once

#include <vector>

#include "engine/foundation/math/matrix.h"
#include "engine/foundation/singleton.h"

namespace orvandel {

class Camera;
class OrthogonalCamera;
class PerspectiveCamera;
class RenderTarget;

/// One picture of the frame. It owns nothing.
struct RenderView {
    PerspectiveCamera* perspectiveCamera = nullptr;
    OrthogonalCamera* orthogonalCamera = nullptr;
    RenderTarget* target = nullptr;
};

/// The matrices that draws use, the camera stack behind them, and the views of a frame. Main thread only.
class RenderEngine : public Singleton<RenderEngine> {
public:
    /// Until a camera is pushed, positions are back-buffer pixels.
    RenderEngine();

    /// Applies the camera's view and projection as they are now. The camera is borrowed until it is popped.
    void PushCamera(const Camera& camera);

    /// Applies the camera below again. Without one, the matrices stay as they are.
    void PopCamera();

    /// Null when none is pushed.
    const Camera* GetCamera() const { return cameras.empty() ? nullptr : cameras.back(); }

    void SetWorld(const Matrix4x4& matrix);
    const Matrix4x4& GetWorld() const { return world; }
    const Matrix4x4& GetView() const { return view; }
    const Matrix4x4& GetProjection() const { return projection; }
    const Matrix4x4& GetWorldViewProjection() const { return worldViewProjection; }

    /// The runner has the application render once for each entry, null ones too. A new engine has one null entry.
    const std::vector<RenderView*>& GetViews() const { return views; }
    void SetViews(const std::vector<RenderView*>& newViews) { views = newViews; }

    size_t GetCurrentViewIndex() const { return currentViewIndex; }
    void SetCurrentViewIndex(size_t index) { currentViewIndex = index; }

private:
    void Apply(const Camera& camera);

    std::vector<const Camera*> cameras;
    Matrix4x4 world, view, projection, viewProjection, worldViewProjection;
    std::vector<RenderView*> views{nullptr};
    size_t currentViewIndex = 0;
};

/// Pushes a camera until the end of the scope.
class ScopedCamera : NonCopyable {
public:
    [[nodiscard]] explicit ScopedCamera(const Camera& camera) { RenderEngine::Instance().PushCamera(camera); }
    explicit ScopedCamera(const Camera&&) = delete;
    ~ScopedCamera() { RenderEngine::Instance().PopCamera(); }
};

/// Sets the world matrix until the end of the scope.
class ScopedWorld : NonCopyable {
public:
    [[nodiscard]] explicit ScopedWorld(const Matrix4x4& world) : saved(RenderEngine::Instance().GetWorld()) {
        RenderEngine::Instance().SetWorld(world);
    }
    ~ScopedWorld() { RenderEngine::Instance().SetWorld(saved); }

private:
    Matrix4x4 saved;
};

}  // namespace orvandel
