#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/render_object.h"
#include "engine/render/resources/index_buffer.h"
#include "engine/render/resources/vertex_buffer.h"
#include "engine/render/shaders/gpu_shader.h"
#include "game/stage/level/gimg/gimg_draw_list.h"

namespace tavrolo {

/// The primitives of a mesh that share a material: the unit of culling and sorting.
struct GimgSubMesh {
    Ref<ShaderMaterial> material;
    Ref<Shader> shader;
    GimgBlendMode blendMode = GimgBlendMode::Opaque;
    PrimitiveType primitiveType = PrimitiveType::TriangleList;
    int primitiveCount = 0;
    Ref<IndexBuffer> indexBuffer;
    BoundingBox bounds;
};

struct GimgMesh {
    /// Adds what the pushed camera can see to the `GimgDrawList`.
    void Submit(RendererInterface& renderer) const;

    String name;
    BoundingBox bounds;
    /// Null when the file's vertices are not interleaved; the mesh is then not drawn.
    Ref<VertexBuffer> vertexBuffer;
    std::vector<GimgSubMesh> subMeshes;
};

/// A named piece of a set. Rendering it only fills the `GimgDrawList`.
class GimgModel : public RenderObject {
public:
    void Render(RendererInterface& renderer) override;
    void UpdateBounds();

    std::vector<GimgMesh> meshes;
};

using GimgModels = std::vector<std::unique_ptr<GimgModel>>;

/// The static geometry of one .gimg file. The material assembly callbacks choose its materials while it loads.
class GimgModelGroup : public RenderObject {
public:
    GimgModelGroup() = default;
    explicit GimgModelGroup(std::string_view path) { Load(path); }

    /// Replaces the models. A file that is missing or damaged is reported and leaves none.
    bool Load(std::string_view path);

    /// Replaces what is in the `GimgDrawList`, which the caller then draws.
    void Submit() override;

    GimgModels models;
};

}  // namespace tavrolo
