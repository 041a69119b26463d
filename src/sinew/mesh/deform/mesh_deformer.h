#pragma once

/// Skins vertices with the routine that was written for their pair of layouts. A deformer is one block that the
/// caller frees; it keeps no state, so threads may share it.

#include "sinew/mesh/deform/deform_routine.h"
#include "sinew/types/data_type.h"

namespace sinew {

struct sinew_mesh_binding;

struct sinew_deformer_entry {
    DeformationKind Kind;
    DeformRoutine DirectRoutine;
    DeformRoutine IndexedRoutine;
    DeformFinishRoutine FinishRoutine;  // May be null.
    const TypeDefinition* SourceLayout;
    const TypeDefinition* DestLayout;
    bool CanCopyTail;  // Serves layouts that go on after its own, by copying the rest.
    bool CanCopyPartialTail;
    bool IsAccelerated;
    int32_t TailCopyDwords;  // Preset when the layouts must match exactly, else worked out by the look-up.
};

struct sinew_mesh_deformer : sinew_deformer_entry {
    int32_t SourceVertexSize;
    int32_t DestVertexSize;
};

/// With Partial, tails may differ in size: the members that they begin with in common are copied.
enum class TailMode : int32_t { Whole, Partial };

/// Null, silently, when no routine fits.
sinew_mesh_deformer* NewMeshDeformer(const TypeDefinition* sourceLayout, const TypeDefinition* destLayout,
                                     DeformationKind kind, TailMode tailMode = TailMode::Whole);
void FreeMeshDeformer(sinew_mesh_deformer* deformer);

inline bool MeshDeformerIsAccelerated(const sinew_mesh_deformer& deformer) {
    return deformer.IsAccelerated;
}

/// Bone number b of a vertex uses matrix matrixIndices[b], or matrix b when that is null. Nothing is checked: see
/// MeshBindingCanDeform. The fast routines want the matrices and both vertex buffers aligned to 16 bytes.
void DeformVertices(const sinew_mesh_deformer& deformer, const int32_t* matrixIndices, const float* matrixBuffer4x4,
                    int32_t vertexCount, const void* sourceVertices, void* destVertices);

/// Deforms every vertex of the binding's mesh through the binding's bone indices. Their count bounds what the routines
/// may read, so that they need not find the highest bone that the vertices name. A binding that cannot deform
/// (MeshBindingCanDeform) leaves the destination as it is.
void DeformVertices(const sinew_mesh_deformer& deformer, const sinew_mesh_binding& binding,
                    const float* matrixBuffer4x4, void* destVertices);

}  // namespace sinew
