#include "game/stage/characters/customization_load_task.h"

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
    : character(&character), options(options) {
    description.modelName = character.GetModel()->GetModelData().GetName();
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
        if (SinewResourceManager::Instance().EnsureLoaded(*file)) {
            BuildSlot(slot, *file);
        } else {
            file.Reset();
        }
    }
    for (const Ref<Texture>& stub : stubs) {
        if (!cancelled) TextureManager::Instance().LoadTextureStub(*stub);
    }
}

void CustomizationLoadTask::BuildSlot(Slot slot, SinewFile& file) {
    const char* shaderName = options.GetQuality() == Quality::High ? "CharacterShader" : "LowResCharacterShader";
    const ScopedMaterialCallback dress(
        [&](const MaterialRequest& request, Ref<ShaderMaterial>& material, Ref<Shader>& shader) {
            material = CreateMaterial(request, slot);
            shader = ShaderManager::Instance().GetShader(shaderName);
            return true;
        });
    for (int i = 0; i < file.GetMeshCount() && !cancelled; ++i) {
        if (const MeshData data = file.GetMeshData(i)) pieces.push_back({data.Instantiate(description), data});
    }
}

Ref<ShaderMaterial> CustomizationLoadTask::CreateMaterial(const MaterialRequest& request, Slot slot) {
    // Clothes show skin too, and it must match the face.
    const bool isSkin = Contains(request.materialName, "body");
    const ColorConfig* coloring = KeepsOwnColors(request) ? nullptr : FindColoring(isSkin ? Slot::Base : slot);

    MaterialMaps maps(request);
    if (coloring && !maps.diffuse.empty()) maps.diffuse = coloring->GetTexture(options.GetQuality());

    auto material = MakeRef<CharacterShaderMaterial>();
    material->texture = OrMissing(RequestMap(maps.diffuse), "Diffuse texture map", request);
    if (options.GetQuality() == Quality::High)
        material->normalMap = OrMissing(RequestMap(maps.normal), "Normalmap", request);
    material->colorRamp = RequestRamp(ChooseRamp(request));
    return material;
}

Ref<Texture> CustomizationLoadTask::RequestMap(const String& fileName) {
    if (fileName.empty()) return nullptr;
    Ref<Texture> stub = TextureManager::Instance().CreateTextureStub(MakeMapPath(textureFolder, GetFileName(fileName)));
    if (stub) stubs.push_back(stub);
    return stub;
}

Ref<Texture> CustomizationLoadTask::RequestRamp(const char* kind) {
    const String path = textureFolder + "/ColorRamps/" + kind + "Ramp.tga";
    const Ref<Texture> ramp = TextureManager::Instance().CreateTextureStub(path, TextureLoad::Plain);
    if (!ramp) return MissingTexture();
    ramp->SetAddressing(AddressMode::Clamp);
    return stubs.emplace_back(ramp);
}

void CustomizationLoadTask::HandOver() {
    if (cancelled) return;
    CustomizableModel& model = *character->GetModel();
    character->materials.clear();
    for (const Slot slot : kSlots) model.SetSlotFile(slot, std::move(slotFiles[static_cast<size_t>(slot)]));

    for (Piece& piece : pieces) {
        for (const ModelMesh::Group& group : piece.mesh->groups) {
            auto* material = dynamic_cast<CharacterShaderMaterial*>(group.material.Get());
            if (material) character->materials.push_back(material);
        }
        model.AddMesh(std::move(piece.mesh), piece.data);
    }
    pieces.clear();

    // So that the new clothes never show in the rest pose.
    model.Deform(*model.GetWorldPose());
    model.RebuildDrawList();
}

}  // namespace tavrolo
