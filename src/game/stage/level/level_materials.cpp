#include "game/stage/level/level_materials.h"

#include "engine/foundation/log.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/shaders/materials.h"

namespace tavrolo {
namespace {

constexpr std::string_view kTextureFolder = "[TP]/";

enum class Look { Plain, VertexColored, Lightmapped, Lit, Reflective, VideoWall };

struct Style {
    std::string_view suffix;
    const char* shader;
    Look look;
    bool needsLightmap = false;
};

constexpr Style kPlain{"", "TextureShader", Look::Plain};
constexpr Style kVideoWall{"VW", "VideoWallShader", Look::VideoWall};
constexpr Style kStyles[] = {
    {"CT", "TextureColorShader", Look::VertexColored},
    {"TLM", "TextureLightmapShader", Look::Lightmapped, true},
    {"TLT", "TextureLightmapShader", Look::Lightmapped, true},
    {"TLMD", "TLMD_Shader", Look::Lit, true},
    {"CTD", "CTD_Shader", Look::Lit},
    {"TLMDS", "TLMDS_Shader", Look::Lit, true},
    {"CTDS", "CTDS_Shader", Look::Lit},
    {"TR", "TR_Shader", Look::Reflective},
};

Style FindStyle(std::string_view modelName) {
    for (const Style& style : kStyles) {
        if (modelName.ends_with(style.suffix)) return style;
    }
    // Video walls are numbered.
    return modelName.substr(0, modelName.size() - 1).ends_with(kVideoWall.suffix) ? kVideoWall : kPlain;
}

Ref<ShaderMaterial> CreateMaterial(Look look, const MaterialRequest& request, Ref<Texture> lightmap) {
    if (look == Look::VideoWall) return MakeRef<VideoWallShaderMaterial>();

    const Ref<Texture> diffuse = LoadDiffuseMap(request, kTextureFolder);
    switch (look) {
    case Look::VertexColored: return MakeRef<TextureColorShaderMaterial>(diffuse);
    case Look::Lightmapped: return MakeRef<TextureLightmapShaderMaterial>(diffuse, lightmap);
    case Look::Lit: return MakeRef<LevelShaderMaterial>(diffuse, lightmap);
    case Look::Reflective:
        if (!lightmap) lightmap = TextureManager::Instance().LoadTexture(TextureManager::kMissingTexture);
        return MakeRef<TR_ShaderMaterial>(diffuse, lightmap);
    default: return MakeRef<TextureShaderMaterial>(diffuse);
    }
}

}  // namespace

void CreateLevelMaterial(const MaterialRequest& request, Ref<ShaderMaterial>& material, Ref<Shader>& shader) {
    Style style = FindStyle(request.modelName);
    const bool takesLightmap =
        style.look == Look::Lightmapped || style.look == Look::Lit || style.look == Look::Reflective;
    const Ref<Texture> lightmap = takesLightmap ? LoadLightmap(request, kTextureFolder) : nullptr;

    if (style.needsLightmap && !lightmap) {
        LoadStepHook("Level shader <%s> <%s> <%s> used, but no lightmap present!", request.modelName.CStr(),
                     request.meshName.CStr(), request.materialName.CStr());
        style = kPlain;
    }
    material = CreateMaterial(style.look, request, lightmap);
    shader = ShaderManager::Instance().GetShader(style.shader);
}

bool CreateGlowMaterial(const MaterialRequest& request, Ref<ShaderMaterial>& material, Ref<Shader>& shader) {
    material = CreateMaterial(kPlain.look, request, nullptr);
    shader = ShaderManager::Instance().GetShader(kPlain.shader);
    return true;
}

}  // namespace tavrolo
