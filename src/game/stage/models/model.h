#pragma once

#include <memory>
#include <vector>

#include "engine/render/render_object.h"
#include "engine/render/resources/index_buffer.h"
#include "engine/render/resources/vertex_buffer.h"
#include "engine/render/shaders/gpu_shader.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// One mesh, ready to draw. `MeshData::Instantiate` makes it.
class ModelMesh : NonCopyable {
public:
    /// The triangles that share a material.
    struct Group {
        Ref<ShaderMaterial> material;
        Ref<Shader> shader;
        int firstIndex = 0;
        int triangleCount = 0;
        /// From `SinewMeshQueryStub`.
        const void* extraData = nullptr;
    };

    /// Both with the world matrix as it is.
    void Draw(RendererInterface& renderer) const;
    void DrawGroup(int group, RendererInterface& renderer) const;

    /// A mesh has nothing of its own that moves with time: skinning is the animated model's.
    void Update(float) {}

    int GetGroupCount() const { return static_cast<int>(groups.size()); }
    void SetMaterial(int group, Ref<ShaderMaterial> material) { groups[group].material = std::move(material); }

    Ref<VertexBuffer> vertexBuffer;
    Ref<IndexBuffer> indexBuffer;
    std::vector<Group> groups;
    /// Its place in the model. That of a rigid mesh follows its bone.
    Matrix4x4 matrix;
};

/// Meshes that are placed and drawn together. `ModelData::Instantiate` makes it.
class Model : public RenderObject {
public:
    void Render(RendererInterface& renderer) override;
    /// Each mesh's `Update`.
    void UpdateMeshes(float dt);

    std::vector<std::unique_ptr<ModelMesh>> meshes;
};

}  // namespace tavrolo
