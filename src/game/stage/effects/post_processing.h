#pragma once

#include <memory>

#include "engine/foundation/singleton.h"
#include "engine/render/render_object.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// The bloom of a dance. In each frame the glow sources are drawn between `BeginScene` and `EndScene`, into a picture
/// of their own against the finished scene's depth, which leaves the scene on the screen; `RenderGlow` blurs them at
/// half size and then at a quarter; and `Submit`, with a camera in pixels, adds them to the scene. The strengths are
/// those of the `FxManager`'s level.
class PostProcessing : public Singleton<PostProcessing>, public RenderObject {
public:
    PostProcessing();
    ~PostProcessing() override;

    /// Drawing is for the time between `Load`, which a loader thread may call, and `Deinit`.
    void Init();
    void Load();
    void Deinit();

    void BeginScene(bool clear);
    /// Draws go to the screen again.
    void EndScene();
    void RenderGlow();
    void Render(RendererInterface& renderer) override;

private:
    struct Resources;
    std::unique_ptr<Resources> resources;
};

}  // namespace tavrolo
