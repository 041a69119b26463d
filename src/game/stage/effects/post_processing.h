#pragma once

#include <memory>

#include "engine/foundation/singleton.h"
#include "engine/render/render_object.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// The bloom of a dance. In each frame, in this order: `BindTarget` puts the finished scene aside; the glow sources are
/// drawn between `BeginScene` and `EndScene`, on the screen and against the scene's depth; `RenderGlow` takes that
/// picture at half size and blurs it "BlurSamples" times along each axis; and `Submit`, with a camera in pixels, puts
/// the scene back and adds the glow over it. The strengths are those of the `FxManager`'s level.
class PostProcessing : public Singleton<PostProcessing>, public RenderObject {
public:
    PostProcessing();
    ~PostProcessing() override;

    /// Drawing is for the time between `Load`, which a loader thread may call, and `Deinit`. `Init` takes its sizes
    /// from the screen as it is then.
    void Init();
    void Load();
    void Deinit();

    /// Copies what is on the screen into the scene's picture.
    void BindTarget();
    /// Draws go to the screen, whose colour is cleared to clear black when `clear` is set; its depth stays.
    void BeginScene(bool clear);
    void EndScene();
    void RenderGlow();
    void Update(float dt);
    void Render(RendererInterface& renderer) override;

    /// Half the screen's, rounded down: the size of the glow's pictures.
    unsigned GetHalfWidth() const;
    unsigned GetHalfHeight() const;

private:
    struct Resources;
    std::unique_ptr<Resources> resources;
};

}  // namespace tavrolo
