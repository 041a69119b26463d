#pragma once

#include <memory>
#include <string_view>

#include "engine/foundation/math/bounds.h"
#include "engine/render/shaders/material_shader_assembly.h"
#include "game/stage/models/poses.h"
#include "game/stage/models/sinew_file.h"

namespace tavrolo {

class AnimatedModel;
class Model;
class ModelMesh;

/// A mesh as it lies in its file. Indices must be in range.
class MeshData : public SinewResource<SinewFile, sinew::sinew_mesh> {
public:
    using SinewResource::SinewResource;

    const char* GetName() const;
    int GetVertexCount() const;
    int GetIndexCount() const;
    int GetIndex(int position) const;

    int GetBoneBindingCount() const;
    bool IsRigid() const { return GetBoneBindingCount() < 2; }
    const char* GetBoneBindingName(int binding) const;
    /// In the bone's space.
    BoundingBox GetBoneBindingBounds(int binding) const;

    /// Empty for an index out of range.
    MorphTargetData GetMorphTargetData(int index) const;

    /// The assembly callbacks choose the materials. They see `description` with this mesh's names and maps added.
    std::unique_ptr<ModelMesh> Instantiate(const MaterialShaderAssembly::Description& description = {}) const;
};

/// A skeleton and its meshes as they lie in their file. Indices must be in range.
class ModelData : public SinewResource<SinewFile, sinew::sinew_model> {
public:
    using SinewResource::SinewResource;

    static constexpr int kNoBone = -1;

    const char* GetName() const;
    int GetMeshCount() const;
    MeshData GetMeshData(int index) const;

    int GetBoneCount() const;
    const char* GetBoneName(int bone) const;
    int GetBoneParent(int bone) const;
    /// Both of the rest pose.
    Matrix4x4 GetBoneLocalTransform(int bone) const;
    Matrix4x4 GetBoneRestWorldTransform(int bone) const;
    /// Case-sensitive; `kNoBone` when there is none.
    int FindBone(std::string_view name) const;

    /// The box round the mesh in this model's rest pose.
    BoundingBox ComputeMeshBounds(const MeshData& mesh) const;

    std::unique_ptr<Model> Instantiate() const;
    std::unique_ptr<AnimatedModel> InstantiateAnimated(Ref<LocalPose> local = nullptr,
                                                       Ref<WorldPose> world = nullptr) const;
};

}  // namespace tavrolo
