#include "sinew/mesh/deform/mesh_deformer.h"

#include "sinew/core/cpu_features.h"
#include "sinew/core/memory.h"
#include "sinew/mesh/deform/deformer_registry.h"

namespace sinew {

sinew_mesh_deformer* NewMeshDeformer(const TypeDefinition* sourceLayout, const TypeDefinition* destLayout,
                                     DeformationKind kind, TailMode tailMode) {
    static const DeformerRegistry registry(SSEIsAvailable());
    sinew_mesh_deformer found;
    if (!registry.FindDeformer(sourceLayout, destLayout, kind, tailMode == TailMode::Partial, found)) return nullptr;
    auto* deformer = New<sinew_mesh_deformer>();
    if (deformer) *deformer = found;
    return deformer;
}

void FreeMeshDeformer(sinew_mesh_deformer* deformer) {
    Delete(deformer);
}

void DeformVertices(const sinew_mesh_deformer& deformer, const int32_t* matrixIndices, const float* matrixBuffer4x4,
                    int32_t vertexCount, const void* sourceVertices, void* destVertices) {
    if (vertexCount == 0) return;
    const DeformRoutine routine = matrixIndices ? deformer.IndexedRoutine : deformer.DirectRoutine;
    routine({vertexCount, static_cast<const std::byte*>(sourceVertices), static_cast<std::byte*>(destVertices),
             matrixIndices, matrixBuffer4x4, deformer.TailCopyDwords, deformer.SourceVertexSize,
             deformer.DestVertexSize});
    if (deformer.FinishRoutine) deformer.FinishRoutine(vertexCount, destVertices, deformer.DestVertexSize);
}

}  // namespace sinew
