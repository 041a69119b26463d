#include "game/stage/audience/audience_instance.h"

#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/models/sinew_resource_manager.h"
#include "game/stage/shaders/shader_utility.h"

namespace tavrolo {

void AudienceInstance::Serialize(Serializer& serializer) {
    serializer.Field("MeshFilename", meshFilename);
    serializer.Field("AnimFilename", animFilename);
    textures.resize(serializer.Count("TextureCount", textures.size()));
    for (int i = 0; i < GetTextureCount(); ++i) {
        serializer.Field(String::CreateFormatted("TextureFilename%02d", i), textures[i].filename);
    }
}

void AudienceInstance::Load(const ModelData& skeleton) {
    model.reset();
    material = nullptr;

    SinewResourceManager& resources = SinewResourceManager::Instance();
    const Ref<SinewFile> meshFile = resources.LoadFile(meshFilename);
    const AnimationData animation = resources.LoadAnimation(animFilename);
    if (!meshFile || !animation) return;

    model = skeleton.InstantiateAnimated();
    AddMeshes(*meshFile);
    if (!material) {
        model.reset();
        return;
    }
    model->AddControl(animation)->SetLoopCount(AnimationControl::kLoopForever);
    LoadTextures();
}

void AudienceInstance::AddMeshes(SinewFile& file) {
    const ScopedMaterialCallback callback(
        [this](const MaterialRequest&, Ref<ShaderMaterial>& result, Ref<Shader>& shader) {
            if (!material) material = MakeRef<AudienceShaderMaterial>();
            result = material;
            shader = ShaderManager::Instance().GetShader("AudienceShader");
            return true;
        });
    for (int i = 0; i < file.GetMeshCount(); ++i) {
        const MeshData mesh = file.GetMeshData(i);
        model->AddMesh(mesh.Instantiate(), mesh);
        model->boundingBox.Merge(model->GetModelData().ComputeMeshBounds(mesh));
    }
}

void AudienceInstance::LoadTextures() {
    TextureManager& manager = TextureManager::Instance();
    for (AudienceTexture& entry : textures) entry.texture = manager.LoadTextureOrMissing(entry.filename);
    material->texture = textures.empty() ? manager.LoadTexture(TextureManager::kMissingTexture) : textures[0].texture;
}

void AudienceInstance::Update(float dt) {
    if (!IsLoaded()) return;
    model->Advance(dt);
    model->UpdateBoundingBox();
}

void AudienceInstance::SetColor(const ColorF& color) {
    if (IsLoaded()) material->color = color;
}

void AudienceInstance::SetLightTexture(Ref<Texture> lightmap) {
    if (IsLoaded()) material->lightTexture = std::move(lightmap);
}

void AudienceInstance::SelectTexture(int index) {
    if (IsLoaded() && index >= 0 && index < GetTextureCount()) material->texture = textures[index].texture;
}

}  // namespace tavrolo
