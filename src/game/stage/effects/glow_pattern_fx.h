#pragma once

#include <memory>

#include "game/stage/effects/stage_fx.h"
#include "game/stage/level/gimg/gimg_model.h"
#include "game/stage/particles/color_ramp.h"
#include "game/stage/shaders/materials.h"

namespace tavrolo {

struct GlowPatternFxSettings {
    void Serialize(Serializer& serializer);

    unsigned activeElementCount = 0;
    float lifeTime = 0.5f;  // Seconds for one run through the ramp.
    ColorRamp ramp;
};

/// Makes a random few of a model's meshes glow, such as the tiles of a floor, and picks others at each step.
/// Fading out only freezes it; to darken it, cue settings that pick none.
class GlowPatternFx : public StageFxWith<GlowPatternFxSettings> {
public:
    void Serialize(Serializer& serializer) override;

    bool Start(const FxCue& cue) override;
    bool StartImmediate(const FxCue& cue) override;
    bool FadeOut() override;
    bool Stop() override;

    void Update(float dt) override;
    void Render(RendererInterface& renderer) override;
    bool SkipsMainRender() const override { return true; }

    const std::vector<int>& GetActiveElements() const { return activeElements; }

private:
    enum class State { Holding, FadingIn, FadingOut };

    void LoadModel();
    void PickElements();

    String filename;
    std::shared_ptr<const GimgModelGroup> model;  // A copy of the effect shares it, and its material.
    Ref<GlowPatternShaderMaterial> material;
    std::vector<int> activeElements;
    CueCursor cursor;
    State state = State::Holding;
    float timer = 0;
    /// From any start, even one that fails, until a fade-out or stop: only then are beats counted.
    bool cycling = false;
};

}  // namespace tavrolo
