#pragma once

/// Resolves a mesh's bone bindings, by name, to the bones of the skeleton that it was made for ("from") and of the
/// one that poses it ("to"). A name that is missing is logged and follows bone 0. A binding is one block that the
/// caller frees; the mesh and the skeletons must outlive it.

#include "sinew/mesh/mesh.h"
#include "sinew/skeleton/world_pose.h"

namespace sinew {

struct sinew_mesh_binding {
    const sinew_mesh* Mesh;
    int32_t BoneBindingCount;
    const sinew_skeleton* FromSkeleton;
    int32_t* FromBoneIndices;
    const sinew_skeleton* ToSkeleton;
    int32_t* ToBoneIndices;  // The same array when the skeletons are the same.
    bool CanDeform;
};

size_t GetResultingMeshBindingSize(const sinew_mesh& mesh, const sinew_skeleton& fromSkeleton,
                                   const sinew_skeleton& toSkeleton);
sinew_mesh_binding* NewMeshBinding(const sinew_mesh& mesh, const sinew_skeleton& fromSkeleton,
                                   const sinew_skeleton& toSkeleton, void* memory);
sinew_mesh_binding* AllocateMeshBinding(const sinew_mesh& mesh, const sinew_skeleton& fromSkeleton,
                                        const sinew_skeleton& toSkeleton);
void FreeMeshBinding(sinew_mesh_binding* binding);

/// False when deforming would read outside the bone indices or the pose. Such a mesh must be left undeformed.
inline bool MeshBindingCanDeform(const sinew_mesh_binding& binding) {
    return binding.CanDeform;
}

inline bool MeshBindingIsTransferred(const sinew_mesh_binding& binding) {
    return binding.FromSkeleton != binding.ToSkeleton;
}

inline int32_t GetMeshBindingBoneCount(const sinew_mesh_binding& binding) {
    return binding.BoneBindingCount;
}

inline const sinew_mesh* GetMeshBindingSourceMesh(const sinew_mesh_binding& binding) {
    return binding.Mesh;
}

inline const sinew_skeleton* GetMeshBindingFromSkeleton(const sinew_mesh_binding& binding) {
    return binding.FromSkeleton;
}

inline const sinew_skeleton* GetMeshBindingToSkeleton(const sinew_mesh_binding& binding) {
    return binding.ToSkeleton;
}

inline const int32_t* GetMeshBindingFromBoneIndices(const sinew_mesh_binding& binding) {
    return binding.FromBoneIndices;
}

inline const int32_t* GetMeshBindingToBoneIndices(const sinew_mesh_binding& binding) {
    return binding.ToBoneIndices;
}

/// In bytes.
inline size_t GetMeshBinding4x4ArraySize(const sinew_mesh_binding&, int32_t boneCount) {
    return sizeof(float[16]) * boneCount;
}

/// One skinning matrix for each bone binding in the range: the bind pose of one skeleton, the motion of the other.
void BuildMeshBinding4x4Array(const sinew_mesh_binding& binding, const sinew_world_pose& worldPose,
                              int32_t firstBoneIndex, int32_t boneCount, float* matrices);

}  // namespace sinew
