#include "game/stage/characters/customization_load_task.h"

#include <functional>

#include "engine/data/files/file_system.h"
#include "engine/data/files/path.h"
#include "engine/foundation/log.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/models/sinew_resource_manager.h"

namespace tavrolo {
namespace {

bool Contains(const String& name, std::string_view word) {
    return name.FindNoCase(word) >= 0;
}

/// This part of a hairstyle is not dyed with the rest.
bool KeepsOwnColors(const MaterialRequest& request) {
    return request.materialName == "hair03_m" &&
           (request.meshName == "geoHair07Shape" || request.meshName == "geoHair0Shape7");
}

const char* ChooseRamp(const MaterialRequest& request) {
    if (!Contains(request.materialName, "body")) return Contains(request.materialName, "hair") ? "Hair" : "Cloth";
    return Contains(request.meshName, "teeth") || Contains(request.meshName, "eye") ? "Black" : "Skin";
}

Ref<Texture> MissingTexture() {
    return TextureManager::Instance().LoadTexture(TextureManager::kMissingTexture);
}

Ref<Texture> OrMissing(Ref<Texture> texture, const char* kind, const MaterialRequest& request) {
    if (texture) return texture;
    LoadStepHook("%s for model <%s> -> mesh <%s> could not be found!", kind, request.modelName.CStr(),
                 request.meshName.CStr());
    return MissingTexture();
}

}  // namespace

CustomizationLoadTask::CustomizationLoadTask(Character& character, const CustomizationOptions& options)
    : character(&character),
      model(character.GetModel()),
      options(options),
      materialCallback(std::bind_front(&CustomizationLoadTask::CreateMaterial, this)) {
    description.modelName = model->GetModelData().GetName();
    textureFolder = FileSystem::Instance().ResolvePath(String(CharacterTexturePath) +
                                                       (options.GetQuality() == Quality::High ? "hi/" : "lo/"));

    for (const Slot slot : kSlots) {
        // A choice without a file, such as no glasses, is an empty slot.
        const String& file = options.GetMeshConfig(slot).GetMesh(options.GetQuality());
        if (!FindColoring(slot) || file.empty()) continue;
        slotFiles[static_cast<size_t>(slot)] = SinewResourceManager::Instance().RegisterFile(file);
    }
}

const CustomizationConfig::ColorConfig* CustomizationLoadTask::FindColoring(Slot slot) const {
    const int mesh = options.GetMesh(slot), color = options.GetColor(slot);
    const bool exists =
        mesh >= 0 && mesh < options.GetMeshCount(slot) && color >= 0 && color < options.GetColorCount(slot);
    return exists ? &options.GetColorConfig(slot) : nullptr;
}

void CustomizationLoadTask::Run() {
    for (const Slot slot : kSlots) {
        Ref<SinewFile>& file = slotFiles[static_cast<size_t>(slot)];
        if (cancelled || !file) continue;
        if (!SinewResourceManager::Instance().EnsureLoaded(*file)) {
            file.Reset();
            continue;
        }
        if (options.GetConfig(Slot::Base).IsComplete()) skinColorConfig = FindColoring(Slot::Base);
        colorConfig = FindColoring(slot);
        BuildSlot(*file);
    }

    for (const TextureEntry& entry : textures) {
        if (!cancelled) TextureManager::Instance().LoadTextureStub(*entry.texture);
    }
    for (const TextureEntry& entry : textures) {
        if (entry.isRamp && !cancelled) entry.texture->SetAddressing(AddressMode::Clamp);
    }
    textures.clear();
    if (cancelled) meshes.clear();
}

void CustomizationLoadTask::BuildSlot(SinewFile& file) {
    for (int i = 0; i < file.GetMeshCount() && !cancelled; ++i) {
        const MeshData data = file.GetMeshData(i);
        if (!data) continue;
        // Other loaders dress their own meshes at the same time.
        MaterialShaderAssembly::PushCallback(materialCallback, MaterialShaderAssembly::Reach::ThisThread);
        std::unique_ptr<ModelMesh> instance = data.Instantiate(description);
        MaterialShaderAssembly::RemoveCallback(materialCallback);
        meshes.push_back({std::move(instance), data});
    }
}

bool CustomizationLoadTask::CreateMaterial(const MaterialRequest& request, Ref<ShaderMaterial>& result,
                                           Ref<Shader>& shader) {
    // Clothes show skin too, and it must match the face.
    const bool isSkin = Contains(request.materialName, "body");
    const ColorConfig* coloring = isSkin ? skinColorConfig : KeepsOwnColors(request) ? nullptr : colorConfig;

    MaterialMaps maps(request);
    if (coloring && !maps.diffuse.empty()) maps.diffuse = coloring->GetTexture(options.GetQuality());

    auto material = MakeRef<CharacterShaderMaterial>();
    material->texture = OrMissing(RequestMap(maps.diffuse), "Diffuse texture map", request);
    if (options.GetQuality() == Quality::High)
        material->normalMap = OrMissing(RequestMap(maps.normal), "Normalmap", request);
    material->colorRamp = RequestRamp(ChooseRamp(request));

    result = std::move(material);
    const bool high = options.GetQuality() == Quality::High;
    shader = ShaderManager::Instance().GetShader(high ? "CharacterShader" : "LowResCharacterShader");
    return true;
}

Ref<Texture> CustomizationLoadTask::RequestMap(const String& fileName) {
    if (fileName.empty()) return nullptr;
    Ref<Texture> stub = TextureManager::Instance().CreateTextureStub(MakeMapPath(textureFolder, GetFileName(fileName)));
    if (stub) textures.push_back({stub, false});
    return stub;
}

Ref<Texture> CustomizationLoadTask::RequestRamp(const char* kind) {
    const String path = textureFolder + "/ColorRamps/" + kind + "Ramp.tga";
    Ref<Texture> ramp = TextureManager::Instance().CreateTextureStub(path, TextureLoad::Plain);
    // A dancer without its ramp shows it as missing, rather than not at all.
    if (!ramp) return MissingTexture();
    textures.push_back({ramp, true});
    return ramp;
}

void CustomizationLoadTask::HandOver() {
    if (cancelled) return;
    character->materials.clear();
    for (const Slot slot : kSlots) model->SetSlotFile(slot, std::move(slotFiles[static_cast<size_t>(slot)]));

    // With an animation playing the new meshes take up its pose at once; otherwise the next sampling gives them one.
    const bool posed = !model->GetControls().empty() && model->GetWorldPose();
    for (MeshEntry& entry : meshes) {
        for (const ModelMesh::Group& group : entry.instance->groups) {
            auto* material = dynamic_cast<CharacterShaderMaterial*>(group.material.Get());
            if (material) character->materials.push_back(material);
        }
        model->AddMesh(std::move(entry.instance), entry.meshData);
        if (posed) model->DeformBinding(static_cast<int>(model->GetBindings().size()) - 1, *model->GetWorldPose());
    }
    meshes.clear();
    model->RebuildDrawList();
}

}  // namespace tavrolo
