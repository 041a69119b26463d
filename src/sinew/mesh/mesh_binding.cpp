#include "sinew/mesh/mesh_binding.h"

#include "sinew/mesh/mesh_validation.h"
#include "sinew/skeleton/bone_matrices.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::MeshBinding;

void AggregateMeshBinding(AggrAllocator& aggr, int32_t boneCount, bool isTransferred, sinew_mesh_binding*& binding) {
    const auto owner = AggrAllocPtr(aggr, binding);
    AggrAllocOffsetPtr(aggr, owner, &sinew_mesh_binding::ToBoneIndices, boneCount);
    if (isTransferred) AggrAllocOffsetPtr(aggr, owner, &sinew_mesh_binding::FromBoneIndices, boneCount);
}

int32_t ResolveBone(const sinew_skeleton& skeleton, const char* name, const char* skeletonName) {
    int32_t bone;
    if (FindBoneByName(&skeleton, name, bone)) return bone;
    LogError(kOrigin, "NewMeshBinding: Unable to find bone: '%s' in the %s", name, skeletonName);
    return 0;
}

}  // namespace

size_t GetResultingMeshBindingSize(const sinew_mesh& mesh, const sinew_skeleton& fromSkeleton,
                                   const sinew_skeleton& toSkeleton) {
    AggrAllocator aggr;
    sinew_mesh_binding* binding;
    AggregateMeshBinding(aggr, mesh.BoneBindings.Count, &fromSkeleton != &toSkeleton, binding);
    return EndAggregateSize_(aggr);
}

sinew_mesh_binding* NewMeshBinding(const sinew_mesh& mesh, const sinew_skeleton& fromSkeleton,
                                   const sinew_skeleton& toSkeleton, void* memory) {
    const int32_t boneCount = mesh.BoneBindings.Count;
    const bool isTransferred = &fromSkeleton != &toSkeleton;
    AggrAllocator aggr;
    sinew_mesh_binding* binding;
    AggregateMeshBinding(aggr, boneCount, isTransferred, binding);
    if (!EndAggrPlacement(aggr, memory)) return nullptr;

    binding->Mesh = &mesh;
    binding->BoneBindingCount = boneCount;
    binding->FromSkeleton = &fromSkeleton;
    binding->ToSkeleton = &toSkeleton;
    if (!isTransferred) binding->FromBoneIndices = binding->ToBoneIndices;
    for (int32_t i = 0; i < boneCount; ++i) {
        const char* name = mesh.BoneBindings[i].BoneName;
        binding->ToBoneIndices[i] = ResolveBone(toSkeleton, name, "ToSkeleton");
        if (isTransferred) binding->FromBoneIndices[i] = ResolveBone(fromSkeleton, name, "FromSkeleton");
    }
    binding->CanDeform =
        boneCount > 0 && !fromSkeleton.Bones.empty() && !toSkeleton.Bones.empty() && MeshBoneIndicesAreValid(mesh);
    return binding;
}

sinew_mesh_binding* AllocateMeshBinding(const sinew_mesh& mesh, const sinew_skeleton& fromSkeleton,
                                        const sinew_skeleton& toSkeleton) {
    void* memory = Allocate(GetResultingMeshBindingSize(mesh, fromSkeleton, toSkeleton));
    return NewMeshBinding(mesh, fromSkeleton, toSkeleton, memory);
}

void FreeMeshBinding(sinew_mesh_binding* binding) {
    FreeMemoryBlock(binding);
}

void BuildMeshBinding4x4Array(const sinew_mesh_binding& binding, const sinew_world_pose& worldPose,
                              int32_t firstBoneIndex, int32_t boneCount, float* matrices) {
    const int32_t end = firstBoneIndex + boneCount;
    if (!RequireIndex(firstBoneIndex, binding.BoneBindingCount, kOrigin, "FirstBoneIndex") ||
        !RequireIndex(end, binding.BoneBindingCount + 1, kOrigin, "FirstBoneIndex + BoneCount")) {
        return;
    }
    for (int32_t i = firstBoneIndex; i < end; ++i, matrices += 16) {
        const sinew_bone& bindPose = binding.FromSkeleton->Bones[binding.FromBoneIndices[i]];
        BuildCompositeMatrix(bindPose.InverseWorldTransform, worldPose.World(binding.ToBoneIndices[i]), matrices);
    }
}

}  // namespace sinew
