#pragma once

#include "engine/render/device/render_state.h"
#include "game/stage/shaders/dynamic_lightmap.h"
#include "game/stage/shaders/game_shader.h"

namespace tavrolo {

struct DynamicLightmapShaderMaterial : ShaderMaterial {
    DynamicLightmapShaderMaterial() : ShaderMaterial("DynamicLightmapShaderMaterial") {
        DeclareTexture("LightRamp", lightRamp);
        Declare("LightsUsed", "int");
    }

    Ref<Texture> lightRamp;
    /// How many lights have been drawn before this one.
    int lightsUsed = 0;
    /// The scene's.
    Matrix4x4 view;
    ColorF materialColor = ColorF::kWhite;
    const DynamicLightmapLight* light = nullptr;
    /// False when the target still holds the last frame's lights.
    bool cleared = false;
};

/// For "DynamicLightmapDebugShader", which shows a lightmap's picture as it is.
struct DynamicLightmapDebugShaderMaterial : TexturedMaterial {
    explicit DynamicLightmapDebugShaderMaterial(Ref<Texture> picture)
        : TexturedMaterial("DebugShaderMaterial", std::move(picture)) {}
};

/// Adds one light to a `DynamicLightmap`.
class DynamicLightmapShader : public GameShaderFor<DynamicLightmapShaderMaterial> {
public:
    explicit DynamicLightmapShader(ShaderRecipe recipe);

    void FinishParameters(ShaderMaterial*) override { states.Restore(); }

private:
    void Apply(const DynamicLightmapShaderMaterial& material) override;

    RenderStateGroup states;
    Ref<Texture> ballNormals;
};

}  // namespace tavrolo
