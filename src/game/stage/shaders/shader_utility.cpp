#include "game/stage/shaders/shader_utility.h"

#include <mutex>

#include "engine/data/files/path.h"
#include "engine/foundation/log.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/shaders/game_shaders.h"
#include "game/stage/shaders/materials.h"

namespace tavrolo {
namespace {

Ref<Texture> LoadMap(std::string_view folder, const String& fileName) {
    return fileName.empty() ? nullptr : TextureManager::Instance().LoadTexture(MakeMapPath(folder, fileName));
}

bool CreateModelMaterial(const MaterialRequest& request, Ref<ShaderMaterial>& material, Ref<Shader>& shader) {
    const String folder = ShaderUtility::GetTexturePath();
    const Ref<Texture> diffuse = LoadDiffuseMap(request, folder);
    if (const Ref<Texture> lightmap = LoadLightmap(request, folder)) {
        material = MakeRef<TextureLightmapShaderMaterial>(diffuse, lightmap);
        shader = ShaderManager::Instance().GetShader("TextureLightmapShader");
    } else {
        material = MakeRef<TextureShaderMaterial>(diffuse);
        shader = ShaderManager::Instance().GetShader("TextureShader");
    }
    return true;
}

struct UtilityState : Singleton<UtilityState> {
    const MaterialShaderAssembly::Callback callback = CreateModelMaterial;
    std::mutex mutex;
    String texturePath;
};

}  // namespace

MaterialMaps::MaterialMaps(const MaterialRequest& request) {
    for (const MaterialShaderAssembly::Parameter& parameter : request.parameters) {
        const String* file = parameter.value.Get<String>();
        if (!file || !parameter.kind.StartsWith("Texture")) continue;

        if (parameter.usage.StartsWith("diffusemap") || parameter.usage.StartsWith("color")) {
            diffuse = *file;
        } else if (parameter.usage.StartsWith("lightmap") && !file->empty()) {
            lightmap = *file;
        } else if (parameter.usage.FindNoCase("normal") >= 0) {
            normal = *file;
        }
    }
}

String MakeMapPath(std::string_view folder, String fileName) {
    fileName.ReplaceNoCase("timg", "tga", 0, false);
    return AddTrailingBackslash(folder) + fileName;
}

Ref<Texture> LoadDiffuseMap(const MaterialRequest& request, std::string_view folder) {
    if (Ref<Texture> texture = LoadMap(folder, MaterialMaps(request).diffuse)) return texture;
    LoadStepHook("Diffuse texture map for model <%s> -> mesh <%s> could not be found!", request.modelName.CStr(),
                 request.meshName.CStr());
    return TextureManager::Instance().LoadTexture(TextureManager::kMissingTexture);
}

Ref<Texture> LoadLightmap(const MaterialRequest& request, std::string_view folder) {
    if (Ref<Texture> texture = LoadMap(folder, MaterialMaps(request).lightmap)) return texture;
    return TextureManager::Instance().LoadTexture(AddTrailingBackslash(folder) + request.meshName + "_LM.tga");
}

void ShaderUtility::Init() {
    RegisterGameShaders();
    MaterialShaderAssembly::PushCallback(UtilityState::Instance().callback);
}

void ShaderUtility::Deinit() {
    MaterialShaderAssembly::RemoveCallback(UtilityState::Instance().callback);
}

void ShaderUtility::SetTexturePath(String folder) {
    UtilityState& state = UtilityState::Instance();
    const std::lock_guard lock(state.mutex);
    state.texturePath = std::move(folder);
}

String ShaderUtility::GetTexturePath() {
    UtilityState& state = UtilityState::Instance();
    const std::lock_guard lock(state.mutex);
    return state.texturePath;
}

}  // namespace tavrolo
