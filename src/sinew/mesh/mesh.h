#pragma once

/// A mesh joins vertices, a topology, materials, bones and morph targets, none of which it owns. Bone indices in its
/// vertices index BoneBindings, not a skeleton. Whatever a mesh lacks reads as 0 or null; copying it logs an error.

#include "sinew/mesh/material.h"
#include "sinew/mesh/topology.h"
#include "sinew/mesh/vertex_data.h"

namespace sinew {

struct sinew_morph_target {
    StringPtr ScalarName;
    Ptr<sinew_vertex_data> VertexData;
    int32_t DataIsDeltas;
};

inline constexpr TypeDefinition MorphTargetType[] = {
    member::String("ScalarName"),
    member::Reference("VertexData", VertexDataType),
    member::Int32("DataIsDeltas"),
    member::End(),
};
static_assert(Describes<sinew_morph_target>(MorphTargetType));

struct sinew_material_binding {
    Ptr<sinew_material> Material;
};

inline constexpr TypeDefinition MaterialBindingType[] = {member::Reference("Material", MaterialType), member::End()};
static_assert(Describes<sinew_material_binding>(MaterialBindingType));

struct sinew_bone_binding {
    StringPtr BoneName;
    float OBBMin[3];  // The box, in the bone's space, round the vertices that it moves.
    float OBBMax[3];
    Array<int32_t> TriangleIndices;
};

inline constexpr TypeDefinition BoneBindingType[] = {
    member::String("BoneName"),
    member::Real32("OBBMin", 3),
    member::Real32("OBBMax", 3),
    member::Array("TriangleIndices", Int32Type),
    member::End(),
};
static_assert(Describes<sinew_bone_binding>(BoneBindingType));

struct sinew_mesh {
    StringPtr Name;
    Ptr<sinew_vertex_data> PrimaryVertexData;
    Array<sinew_morph_target> MorphTargets;
    Ptr<sinew_tri_topology> PrimaryTopology;
    Array<sinew_material_binding> MaterialBindings;
    Array<sinew_bone_binding> BoneBindings;
    Variant ExtendedData;
};

inline constexpr TypeDefinition MeshType[] = {
    member::String("Name"),
    member::Reference("PrimaryVertexData", VertexDataType),
    member::Array("MorphTargets", MorphTargetType),
    member::Reference("PrimaryTopology", TriTopologyType),
    member::Array("MaterialBindings", MaterialBindingType),
    member::Array("BoneBindings", BoneBindingType),
    member::Variant("ExtendedData"),
    member::End(),
};
static_assert(Describes<sinew_mesh>(MeshType));

/// A rigid mesh follows at most one bone, so it needs no deformer.
bool MeshIsRigid(const sinew_mesh& mesh);

const TypeDefinition* GetMeshVertexType(const sinew_mesh& mesh);
int32_t GetMeshVertexCount(const sinew_mesh& mesh);
void* GetMeshVertices(const sinew_mesh& mesh);
void CopyMeshVertices(const sinew_mesh& mesh, const TypeDefinition* destLayout, void* dest);

int32_t GetMeshMorphTargetCount(const sinew_mesh& mesh);
const TypeDefinition* GetMeshMorphVertexType(const sinew_mesh& mesh, int32_t morphTargetIndex);
int32_t GetMeshMorphVertexCount(const sinew_mesh& mesh, int32_t morphTargetIndex);
void* GetMeshMorphVertices(const sinew_mesh& mesh, int32_t morphTargetIndex);
void CopyMeshMorphVertices(const sinew_mesh& mesh, int32_t morphTargetIndex, const TypeDefinition* destLayout,
                           void* dest);

int32_t GetMeshTriangleGroupCount(const sinew_mesh& mesh);
sinew_tri_material_group* GetMeshTriangleGroups(const sinew_mesh& mesh);

/// The 32-bit indices if there are any, else the 16-bit ones.
int32_t GetMeshIndexCount(const sinew_mesh& mesh);
int32_t GetMeshTriangleCount(const sinew_mesh& mesh);
int32_t GetMeshBytesPerIndex(const sinew_mesh& mesh);
void* GetMeshIndices(const sinew_mesh& mesh);
void CopyMeshIndices(const sinew_mesh& mesh, int32_t bytesPerIndex, void* dest);

/// Replaces the box by the axis-aligned one round its transformed corners.
void TransformBoundingBox(const float* affine3, const float* linear3x3, float* min3, float* max3);

}  // namespace sinew
