#include "sinew/mesh/deform/mesh_deformer.h"

#include "sinew/core/cpu_features.h"
#include "sinew/core/memory.h"
#include "sinew/mesh/deform/deformer_registry.h"
#include "sinew/mesh/mesh_binding.h"

namespace sinew {

sinew_mesh_deformer* NewMeshDeformer(const TypeDefinition* sourceLayout, const TypeDefinition* destLayout,
                                     DeformationKind kind, TailMode tailMode) {
    static const DeformerRegistry registry(CPUHasSSE());
    sinew_mesh_deformer found;
    if (!registry.FindDeformer(sourceLayout, destLayout, kind, tailMode == TailMode::Partial, found)) return nullptr;
    auto* deformer = New<sinew_mesh_deformer>();
    if (deformer) *deformer = found;
    return deformer;
}

void FreeMeshDeformer(sinew_mesh_deformer* deformer) {
    Delete(deformer);
}

namespace {

void Deform(const sinew_mesh_deformer& deformer, const int32_t* matrixIndices, int32_t boneCount,
            const float* matrixBuffer4x4, int32_t vertexCount, const void* sourceVertices, void* destVertices) {
    if (vertexCount == 0) return;
    const DeformRoutine routine = matrixIndices ? deformer.IndexedRoutine : deformer.DirectRoutine;
    routine({vertexCount, static_cast<const std::byte*>(sourceVertices), static_cast<std::byte*>(destVertices),
             matrixIndices, boneCount, matrixBuffer4x4, deformer.TailCopyDwords, deformer.SourceVertexSize,
             deformer.DestVertexSize});
    if (deformer.FinishRoutine) deformer.FinishRoutine(vertexCount, destVertices, deformer.DestVertexSize);
}

}  // namespace

void DeformVertices(const sinew_mesh_deformer& deformer, const int32_t* matrixIndices, const float* matrixBuffer4x4,
                    int32_t vertexCount, const void* sourceVertices, void* destVertices) {
    Deform(deformer, matrixIndices, 0, matrixBuffer4x4, vertexCount, sourceVertices, destVertices);
}

void DeformVertices(const sinew_mesh_deformer& deformer, const sinew_mesh_binding& binding,
                    const float* matrixBuffer4x4, void* destVertices) {
    // The binding checked, when it was made, that every vertex of its mesh names a bone below its count.
    if (!MeshBindingCanDeform(binding)) return;
    const sinew_mesh& mesh = *GetMeshBindingSourceMesh(binding);
    Deform(deformer, GetMeshBindingToBoneIndices(binding), GetMeshBindingBoneCount(binding), matrixBuffer4x4,
           GetMeshVertexCount(mesh), GetMeshVertices(mesh), destVertices);
}

}  // namespace sinew
