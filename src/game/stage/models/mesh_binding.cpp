#include "game/stage/models/mesh_binding.h"

#include "engine/foundation/log.h"
#include "game/stage/models/model.h"
#include "game/stage/models/sinew_buffers.h"
#include "sinew/sinew.h"

namespace tavrolo {
namespace {

sinew::DeformationKind ChooseDeformation(const VertexFormat& format) {
    using enum sinew::DeformationKind;
    if (!format.HasUsage(VertexUsage::Normal)) return Position;
    if (!format.HasUsage(VertexUsage::Tangent)) return PositionNormal;
    return format.HasUsage(VertexUsage::Binormal) ? PositionNormalTangentBinormal : PositionNormalTangent;
}

}  // namespace

ModelMeshBinding::ModelMeshBinding(ModelMesh* mesh, MeshData data, const ModelData& model)
    : mesh(mesh),
      meshData(std::move(data)),
      binding(sinew::AllocateMeshBinding(meshData.Get(), *model.Get().Skeleton, *model.Get().Skeleton)) {
    if (meshData.GetBoneBindingCount() == 0) return;

    firstBone = model.FindBone(meshData.GetBoneBindingName(0));
    if (firstBone == ModelData::kNoBone) {
        LoadStepHook("Mesh '%s' in '%s' doesn't match model '%s' in '%s' at all!", meshData.GetName(),
                     meshData.GetFile()->GetName().CStr(), model.GetName(), model.GetFile()->GetName().CStr());
    } else if (mesh && mesh->vertexBuffer && !meshData.IsRigid() && sinew::MeshBindingCanDeform(*binding)) {
        CreateDeformer();
    }
}

void ModelMeshBinding::CreateDeformer() {
    const VertexFormat& format = mesh->vertexBuffer->GetFormat();
    const std::vector<SinewLayout> layout = VertexFormatToSinewLayout(format);
    deformer.reset(
        sinew::NewMeshDeformer(sinew::GetMeshVertexType(meshData.Get()), layout.data(), ChooseDeformation(format)));
    if (deformer && !sinew::MeshDeformerIsAccelerated(*deformer)) {
        LoadStepHook("Deformer for mesh '%s' in '%s' is not accelerated!", meshData.GetName(),
                     meshData.GetFile()->GetName().CStr());
    }
}

void ModelMeshBinding::Deform(const WorldPose& pose) {
    if (mesh && meshData.IsRigid()) mesh->matrix = pose.GetSkinningMatrix(firstBone);
    if (!deformer) return;

    VertexBuffer& buffer = *mesh->vertexBuffer;
    buffer.SwapBuffers();
    sinew::DeformVertices(*deformer, *binding, sinew::GetWorldPoseComposite4x4Array(pose.Get()), buffer.Lock());
    buffer.Unlock();
}

BoundingBox ModelMeshBinding::ComputeBounds(const WorldPose& pose) const {
    BoundingBox bounds;
    for (int i = 0; i < meshData.GetBoneBindingCount(); ++i) {
        const int bone = sinew::GetMeshBindingToBoneIndices(*binding)[i];
        if (bone < 0 || bone >= pose.GetBoneCount()) continue;
        bounds.Merge(meshData.GetBoneBindingBounds(i).Transform(pose.GetBoneTransform(bone)));
    }
    return bounds;
}

void MeshBindingCollection::Deform(const WorldPose& pose) {
    for (const auto& binding : bindings) binding->Deform(pose);
}

BoundingBox MeshBindingCollection::ComputeBounds(const WorldPose& pose) const {
    BoundingBox bounds;
    for (const auto& binding : bindings) bounds.Merge(binding->ComputeBounds(pose));
    return bounds;
}

}  // namespace tavrolo
