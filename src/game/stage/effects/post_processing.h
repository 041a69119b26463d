#pragma once

#include <memory>

#include "engine/foundation/singleton.h"
#include "engine/render/render_object.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// The bloom of a dance. In each frame: `BindTarget` puts the finished scene aside; the glow sources are drawn between
/// `BeginScene` and `EndScene`, against the scene's depth; `RenderGlow` blurs them at half size; and `Submit`, with a
/// camera in pixels, puts the scene back and adds them. The strengths are those of the `FxManager`'s level.
class PostProcessing : public Singleton<PostProcessing>, public RenderObject {
public:
    PostProcessing();
    ~PostProcessing() override;

    /// Drawing is for the time between `Load`, which a loader thread may call, and `Deinit`.
    void Init();
    void Load();
    void Deinit();

    void BindTarget();
    void BeginScene(bool clear);
    void EndScene();
    void RenderGlow();
    void Render(RendererInterface& renderer) override;

private:
    struct Resources;
    std::unique_ptr<Resources> resources;
};

}  // namespace tavrolo
