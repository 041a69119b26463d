#include "game/stage/models/model_data.h"

#include "engine/foundation/log.h"
#include "game/stage/models/animated_model.h"
#include "game/stage/models/sinew_conversions.h"
#include "sinew/sinew.h"

namespace tavrolo {
namespace {

template <class Add>
void InstantiateMeshes(const ModelData& data, Model& model, Add add) {
    MaterialShaderAssembly::Description description;
    description.modelName = data.GetName();
    for (int i = 0; i < data.GetMeshCount(); ++i) {
        const MeshData mesh = data.GetMeshData(i);
        if (!mesh) continue;
        add(mesh.Instantiate(description), mesh);
        model.boundingBox.Merge(data.ComputeMeshBounds(mesh));
    }
}

}  // namespace

const char* ModelData::GetName() const {
    return Get().Name ? Get().Name.Get() : "";
}

int ModelData::GetMeshCount() const {
    return Get().MeshBindings.Count;
}

MeshData ModelData::GetMeshData(int index) const {
    return {Get().MeshBindings[index].Mesh, GetFile()};
}

int ModelData::GetBoneCount() const {
    return Get().Skeleton->Bones.Count;
}

const char* ModelData::GetBoneName(int bone) const {
    return Get().Skeleton->Bones[bone].Name;
}

int ModelData::GetBoneParent(int bone) const {
    return Get().Skeleton->Bones[bone].ParentIndex;
}

Matrix4x4 ModelData::GetBoneLocalTransform(int bone) const {
    return SinewTransformToMatrix(Get().Skeleton->Bones[bone].Transform);
}

Matrix4x4 ModelData::GetBoneRestWorldTransform(int bone) const {
    Matrix4x4 world;
    for (; bone != sinew::kNoParentBone; bone = GetBoneParent(bone)) world = GetBoneLocalTransform(bone) * world;
    return world;
}

int ModelData::FindBone(std::string_view name) const {
    for (int bone = 0; bone < GetBoneCount(); ++bone) {
        if (name == GetBoneName(bone)) return bone;
    }
    return kNoBone;
}

BoundingBox ModelData::ComputeMeshBounds(const MeshData& mesh) const {
    const sinew::sinew_transform& initial = Get().InitialPlacement;
    const Matrix4x4 placement = initial.Flags ? SinewTransformToMatrix(initial) : Matrix4x4();
    BoundingBox bounds;
    for (int i = 0; i < mesh.GetBoneBindingCount(); ++i) {
        const int bone = FindBone(mesh.GetBoneBindingName(i));
        if (bone == kNoBone) continue;
        bounds.Merge(mesh.GetBoneBindingBounds(i).Transform(placement * GetBoneRestWorldTransform(bone)));
    }
    return bounds;
}

std::unique_ptr<Model> ModelData::Instantiate() const {
    LoadStepHook("Instantiating model <%s>", GetName());
    const TraceIndent meshes;
    auto model = std::make_unique<Model>();
    InstantiateMeshes(*this, *model, [&](auto mesh, const MeshData&) { model->meshes.push_back(std::move(mesh)); });
    return model;
}

std::unique_ptr<AnimatedModel> ModelData::InstantiateAnimated(Ref<LocalPose> local, Ref<WorldPose> world) const {
    LoadStepHook("Instantiating animated model <%s>", GetName());
    const TraceIndent meshes;
    auto model = std::make_unique<AnimatedModel>(*this, std::move(local), std::move(world));
    InstantiateMeshes(*this, *model, [&](auto mesh, const MeshData& data) { model->AddMesh(std::move(mesh), data); });
    return model;
}

}  // namespace tavrolo
