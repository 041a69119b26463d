#include "engine/render/shaders/shader_manager.h"

#include <algorithm>

#include "engine/foundation/log.h"
#include "engine/render/device/render_device.h"
#include "engine/render/shaders/engine_programs.h"

namespace orvandel {
namespace {

constexpr std::string_view kMissingShader = "MissingShader";

GpuShader* AsShader(const Ref<CachedResource>& resource) {
    return static_cast<GpuShader*>(resource.Get());
}

}  // namespace

ShaderManager::ShaderManager() {
    RegisterPixelProgram(kMissingShader, kMissingPixelProgram);
    RegisterPixelProgram("PositionOnlyShader", kPositionOnlyPixelProgram);
    RegisterPixelProgram("ColorShader", kColorPixelProgram);
    RegisterPixelProgram("TextureShader", kTexturePixelProgram);
    RegisterPixelProgram("TextureColorShader", kTextureColorPixelProgram);
}

void ShaderManager::Register(std::string_view name, Creator creator) {
    const std::lock_guard lock(creatorsMutex);
    creators[std::string(name)] = std::move(creator);
}

void ShaderManager::RegisterPixelProgram(std::string_view name, const char* pixelText) {
    Register(name, [pixelText] {
        auto shader = MakeRef<GpuShader>();
        shader->CreateFromSource(kStandardVertexProgram, pixelText);
        return shader;
    });
}

Ref<GpuShader> ShaderManager::GetShader(std::string_view name) {
    if (const auto known = cache.Find(name)) return AsShader(known);

    const Creator create = FindCreator(name);
    if (!create) {
        DebugPrint("Factory: could not create\n\"%s\"", String(name).CStr());
        return GetShader(kMissingShader);
    }
    Ref<GpuShader> shader = AsShader(cache.Add(name, create()));
    {
        const std::lock_guard lock(keptMutex);
        // Another thread may have made it at the same time; the cache gave both the same.
        if (std::ranges::find(kept, shader) == kept.end()) kept.push_back(shader);
    }
    hasNewShaders = true;
    return shader;
}

void ShaderManager::LinkNewShaders() {
    if (!hasNewShaders.exchange(false)) return;
    for (const Ref<CachedResource>& resource : cache.All()) RenderDevice::Instance().Link(*AsShader(resource));
}

ShaderManager::Creator ShaderManager::FindCreator(std::string_view name) const {
    const std::lock_guard lock(creatorsMutex);
    const auto found = creators.find(name);
    return found == creators.end() ? Creator() : found->second;
}

}  // namespace orvandel
