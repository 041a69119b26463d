#pragma once

#include <memory>
#include <vector>

#include "game/stage/models/model_data.h"

namespace tavrolo {

/// Makes one mesh follow a skeleton: a rigid one through its matrix, a skinned one by rewriting its vertices. A mesh
/// that does not fit the skeleton still draws, as it is.
class ModelMeshBinding : NonCopyable {
public:
    /// The mesh is borrowed, and may be null when only the bounds are wanted.
    ModelMeshBinding(ModelMesh* mesh, MeshData meshData, const ModelData& model);

    void Deform(const WorldPose& pose);
    BoundingBox ComputeBounds(const WorldPose& pose) const;

    ModelMesh* GetMesh() const { return mesh; }
    const MeshData& GetMeshData() const { return meshData; }

private:
    void CreateDeformer();

    ModelMesh* mesh;
    MeshData meshData;
    std::unique_ptr<sinew::sinew_mesh_binding, SinewDeleter> binding;
    std::unique_ptr<sinew::sinew_mesh_deformer, SinewDeleter> deformer;
    int firstBone = ModelData::kNoBone;
};

/// The bindings of all of a model's meshes.
class MeshBindingCollection {
public:
    void Add(std::unique_ptr<ModelMeshBinding> binding) { bindings.push_back(std::move(binding)); }
    void Clear() { bindings.clear(); }

    void Deform(const WorldPose& pose);
    BoundingBox ComputeBounds(const WorldPose& pose) const;

    const std::vector<std::unique_ptr<ModelMeshBinding>>& GetBindings() const { return bindings; }

protected:
    std::vector<std::unique_ptr<ModelMeshBinding>> bindings;
};

}  // namespace tavrolo
