#pragma once

#include <memory>
#include <vector>

#include "engine/data/object/serializer.h"
#include "game/stage/models/animated_model.h"
#include "game/stage/shaders/materials.h"
#include "game/stage/shaders/shader_utility.h"

namespace tavrolo {

/// One variation of a spectator: a looping model, and the textures that it can wear. It is skinned once a frame and
/// drawn at many seats. Without its mesh or its animation, which is reported, it stays unloaded and does nothing.
class AudienceInstance {
public:
    void Serialize(Serializer& serializer);

    void Load(const ModelData& skeleton);
    bool IsLoaded() const { return loaded; }

    void Update(float dt);

    void SetColor(const ColorF& color);
    void SetLightTexture(Ref<Texture> lightmap);
    /// An index out of range changes nothing.
    void SelectTexture(int index);
    int GetTextureCount() const { return static_cast<int>(textures.size()); }

    /// Null unless loaded.
    AnimatedModel* GetModel() const { return model.get(); }

private:
    struct AudienceTexture {
        String filename;
        Ref<Texture> texture;
    };

    /// Every mesh of the variation shares the one material.
    bool CreateMaterial(const MaterialRequest& request, Ref<ShaderMaterial>& result, Ref<Shader>& shader);
    void LoadTextures();

    /// Its model and material are there.
    bool loaded = false;
    String meshFilename;
    String animFilename;
    std::vector<AudienceTexture> textures;

    std::unique_ptr<AnimatedModel> model;
    /// The animation that the model loops; the model owns it.
    AnimationControl* control = nullptr;
    /// Shared by all of the model's meshes, and null exactly when the model is.
    Ref<AudienceShaderMaterial> material;
};

}  // namespace tavrolo
