#include "game/stage/shaders/game_shaders.h"

#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/shaders/dynamic_lightmap_shader.h"
#include "game/stage/shaders/materials.h"

namespace tavrolo {
namespace {

class BlurShader : public GameShaderFor<BlurShaderMaterial> {
public:
    using GameShaderFor::GameShaderFor;

    void Apply(const BlurShaderMaterial& material) override {
        FindConstant("blurSize").SetFloat(material.blurSize);
        FindConstant("alpha").SetFloat(material.alpha);
    }
};

class GlowPatternShader : public GameShaderFor<GlowPatternShaderMaterial> {
public:
    using GameShaderFor::GameShaderFor;

    void Apply(const GlowPatternShaderMaterial& material) override {
        const ColorF& color = material.color;
        FindConstant("baseColor").SetVector3(Vector3(color.r, color.g, color.b) * color.a);
    }
};

class HudDancerShader : public GameShaderFor<HudDancerShaderMaterial> {
public:
    using GameShaderFor::GameShaderFor;

    void Apply(const HudDancerShaderMaterial& material) override {
        FindConstant("overlayColor").SetVector(material.overlayColor);
        FindConstant("flashColor").SetVector(material.flashColor);
    }
};

/// Serves both qualities: each program declares only the constants that it needs.
class CharacterShader : public GameShaderFor<CharacterShaderMaterial> {
public:
    using GameShaderFor::GameShaderFor;

    void Apply(const CharacterShaderMaterial& material) override {
        if (ShaderConstant hasNormalMap = FindConstant("hasNormalMap")) {
            // Flat cyan is no normal map: it would tilt every surface alike.
            const Ref<Texture>& map = material.normalMap;
            hasNormalMap.SetBool(map && map->GetName() != TextureManager::kMissingTexture);
            if (map) SetTextureStage(kNormalMapStage, map.Get());
        }

        const Vector3& travel = material.lightDirection;
        const Vector3 toLight = travel.LengthSquared() > 0 ? -travel.Normalized() : kAxisY;
        FindConstant("lightDirectionWS").SetVector3(toLight);
        FindConstant("lightDirection").SetVector3(RenderEngine::Instance().GetView().TransformDirection(toLight));

        if (material.glowEnabled) FindConstant("glowColor").SetVector(material.glowColor);
        FindConstant("colorOnly").SetBool(material.glowEnabled);
        FindConstant("meshGrowFactor").SetFloat(material.meshGrowFactor);
        FindConstant("near").SetFloat(material.depthRange.x);
        FindConstant("far").SetFloat(material.depthRange.y);
    }

private:
    static constexpr int kNormalMapStage = 3;
};

class CharacterOutlineShader : public GameShaderFor<CharacterOutlineShaderMaterial> {
public:
    using GameShaderFor::GameShaderFor;

    void Begin() override { states.PushAlphaBlendEnable(true); }
    void FinishParameters(ShaderMaterial*) override { states.Restore(); }

    void Apply(const CharacterOutlineShaderMaterial& material) override {
        constexpr Vector2 kSteps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        const auto direction = static_cast<size_t>(material.direction);
        const Vector2 pixels = direction < std::size(kSteps) ? kSteps[direction] * material.outlineSize : Vector2();
        const RenderDevice& device = RenderDevice::Instance();
        FindConstant("offset").SetVector3({pixels.x / device.GetWidth(), pixels.y / device.GetHeight(), 0});
    }

private:
    RenderStateGroup states;
};

template <class T = GameShader>
void Register(const char* name, const ShaderRecipe& recipe) {
    ShaderManager::Instance().Register<T>(name, recipe);
}

}  // namespace

void RegisterGameShaders() {
    using enum NormalSpace;

    Register<CharacterShader>("CharacterShader", {"Character", "Character", {0, 1, 2}, Character});
    Register<CharacterShader>("LowResCharacterShader", {"LowResCharacter", "LowResCharacter", {0, 1, 2}, Character});
    Register<CharacterOutlineShader>("CharacterOutlineShader", {"CharacterOutline", "CharacterOutline", {0}});
    Register("AudienceShader", {"Audience", "Audience", {0, 1}, Scene});

    Register("CTD_Shader", {"CTD", "CTD", {0, 2}, Scene});
    Register("CTDS_Shader", {"CTDS", "CTDS", {0, 2}, Scene});
    Register("TLMD_Shader", {"TLMD", "TLMD", {0, 1, 2}, Scene});
    Register("TLMDS_Shader", {"TLMDS", "TLMDS", {0, 1, 2}, Scene});
    Register("TR_Shader", {"TR", "TR", {0, 1}, Scene});
    Register("EnvMapLightmapShader", {"EnvMapLightmap", "EnvMapLightmap", {0, 1, 2}, Environment});
    Register("TextureLightmapShader", {"TextureLightmap", "TextureLightmap", {0, 1}});

    Register<DynamicLightmapShader>("DynamicLightmapShader", {"DynamicLightmap", "DynamicLightmap", {0}});
    Register<GlowPatternShader>("GlowPatternShader", {"GlowPattern", "GlowPattern", {}});
    Register("VideoWallShader", {"VideoWall", "VideoWall", {0}});
    Register("VideoWallBlendShader", {"Unlit", "VideoWallBlend", {0}});
    Register<BlurShader>("BlurHorizontalShader", {"Blur", "BlurHorizontal", {0}});
    Register<BlurShader>("BlurVerticalShader", {"Blur", "BlurVertical", {0}});

    Register("BlendTextureShader", {"Unlit", "BlendTexture", {0, 1}});
    Register("MaskTextureShader", {"Unlit", "MaskTexture", {0, 1}});
    Register<HudDancerShader>("HudDancerShader", {"Unlit", "HudDancer", {0}});

    Register("DebugShader", {"Debug", "Debug", {0}});
    Register("DynamicLightmapDebugShader", {"DynamicLightmapDebug", "DynamicLightmapDebug", {0}});
}

}  // namespace tavrolo
