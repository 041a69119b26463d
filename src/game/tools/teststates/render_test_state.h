#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/foundation/math/bounds.h"
#include "engine/render/cameras/free_fly_controller.h"
#include "engine/render/device/render_target.h"
#include "engine/render/resources/vertex_format.h"
#include "engine/render/shaders/material_shader_assembly.h"
#include "game/stage/shaders/materials.h"
#include "game/tools/teststates/test_state.h"

namespace tavrolo {

class DynamicLightmap;
class Model;

/// Shows one character mesh by itself in the dancers' look: its own character materials, three lights through a
/// dynamic lightmap, an off-screen picture and the screen-space outline over it. Hold A and move the mouse to turn
/// the model, S to slide it; otherwise W, A, S, D and the mouse fly the camera.
class RenderTestState : public TestState {
public:
    /// The maps that a material is given, as full paths: from the mesh's records where it has them, else stand-ins.
    struct Maps {
        String color;
        String normal;
    };
    static Maps ChooseMaps(const MaterialShaderAssembly::Description& description, const String& folder);

    /// The view depths that the models' box spans, seen from a camera whose view matrix is `view`; never negative.
    static Vector2 DepthRange(const BoundingBox& box, const Matrix4x4& view);

    RenderTestState();
    ~RenderTestState() override;

    void Init(GameStateParameters& parameters) override;
    void Exit() override;
    void Update(float dt) override;
    void Render() override;

    const std::vector<std::unique_ptr<Model>>& GetModels() const { return models; }
    const std::vector<Ref<CharacterShaderMaterial>>& GetMaterials() const { return materials; }
    Vector2 GetDepthRange() const { return {near, far}; }

private:
    bool CreateCharacterMaterial(const MaterialShaderAssembly::Description& description, Ref<ShaderMaterial>& material,
                                 Ref<Shader>& shader);
    void SetUpLights();

    MaterialShaderAssembly::Callback materialCallback;
    std::vector<std::unique_ptr<Model>> models;
    std::unique_ptr<FreeFlyController> cameraController;
    std::unique_ptr<DynamicLightmap> lightmap;
    std::vector<Ref<CharacterShaderMaterial>> materials;
    Ref<CharacterOutlineShaderMaterial> outlineMaterial;
    Ref<Shader> outlineShader;
    /// Of the outline's quad: position, normal and texture coordinates.
    std::optional<VertexDeclaration> quadDeclaration;
    std::unique_ptr<RenderTarget> sceneTarget;
    float near = 0;
    float far = 0;
};

}  // namespace tavrolo
