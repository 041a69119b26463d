#include "game/stage/audience/audience_instance.h"

#include <functional>

#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/models/sinew_resource_manager.h"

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
    loaded = false;
    model.reset();
    control = nullptr;
    material = nullptr;

    const ScopedMaterialCallback callback(std::bind_front(&AudienceInstance::CreateMaterial, this));
    SinewResourceManager& resources = SinewResourceManager::Instance();
    const Ref<SinewFile> meshFile = resources.LoadFile(meshFilename);
    const AnimationData animation = resources.LoadAnimation(animFilename);
    if (!meshFile || !animation) return;

    model = skeleton.InstantiateAnimated();
    for (int i = 0; i < meshFile->GetMeshCount(); ++i) {
        const MeshData mesh = meshFile->GetMeshData(i);
        model->AddMesh(mesh.Instantiate(), mesh);
        model->boundingBox.Merge(model->GetModelData().ComputeMeshBounds(mesh));
    }
    // Without a mesh there is nothing to dress or to draw.
    if (!material) {
        model.reset();
        return;
    }
    control = model->AddControl(animation);
    control->SetSpeed(1);
    control->SetLoopCount(AnimationControl::kLoopForever);
    LoadTextures();
    loaded = true;
}

bool AudienceInstance::CreateMaterial(const MaterialRequest& /*request*/, Ref<ShaderMaterial>& result,
                                      Ref<Shader>& shader) {
    if (!material) material = MakeRef<AudienceShaderMaterial>();
    result = material;
    shader = ShaderManager::Instance().GetShader("AudienceShader");
    return true;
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
