#pragma once

/// The index side of a mesh: a triangle list, its split into material groups, and optional adjacency. Side i of a
/// triangle runs from its corner i to the next.

#include "sinew/types/type_table.h"

namespace sinew {

struct sinew_tri_material_group {
    int32_t MaterialIndex;  // Into the mesh's MaterialBindings.
    int32_t TriFirst;
    int32_t TriCount;
};

inline constexpr TypeDefinition TriMaterialGroupType[] = {
    member::Int32("MaterialIndex"),
    member::Int32("TriFirst"),
    member::Int32("TriCount"),
    member::End(),
};
static_assert(Describes<sinew_tri_material_group>(TriMaterialGroupType));

struct sinew_tri_annotation_set {
    StringPtr Name;
    VariantArray TriAnnotations;
    int32_t IndicesMapFromTriToAnnotation;
    Array<int32_t> TriAnnotationIndices;
};

inline constexpr TypeDefinition TriAnnotationSetType[] = {
    member::String("Name"),
    member::VariantArray("TriAnnotations"),
    member::Int32("IndicesMapFromTriToAnnotation"),
    member::Array("TriAnnotationIndices", Int32Type),
    member::End(),
};
static_assert(Describes<sinew_tri_annotation_set>(TriAnnotationSetType));

struct sinew_tri_topology {
    Array<sinew_tri_material_group> Groups;
    Array<int32_t> Indices;
    Array<uint16_t> Indices16;           // Used when Indices is empty.
    Array<int32_t> VertexToVertexMap;    // The next vertex made from the same position, in a cycle.
    Array<int32_t> VertexToTriangleMap;  // A triangle that uses the vertex.
    Array<int32_t> SideToNeighborMap;    // The SideCode of the next side between the same positions, in a cycle.
    Array<int32_t> BonesForTriangle;
    Array<int32_t> TriangleToBoneIndices;
    Array<sinew_tri_annotation_set> TriAnnotationSets;
};

inline constexpr TypeDefinition TriTopologyType[] = {
    member::Array("Groups", TriMaterialGroupType),
    member::Array("Indices", Int32Type),
    member::Array("Indices16", Int16Type),
    member::Array("VertexToVertexMap", Int32Type),
    member::Array("VertexToTriangleMap", Int32Type),
    member::Array("SideToNeighborMap", Int32Type),
    member::Array("BonesForTriangle", Int32Type),
    member::Array("TriangleToBoneIndices", Int32Type),
    member::Array("TriAnnotationSets", TriAnnotationSetType),
    member::End(),
};
static_assert(Describes<sinew_tri_topology>(TriTopologyType));

constexpr int32_t SideCode(int32_t triangle, int32_t side) {
    return 4 * triangle + side;
}

/// Widths are 1, 2 or 4 bytes; narrowing keeps the low ones. Any other width is logged and copies nothing.
void ConvertIndices(int32_t indexCount, int32_t fromBytesPerIndex, const void* fromIndices, int32_t toBytesPerIndex,
                    void* toIndices);

/// A group whose material is not in the table keeps it, with a warning.
void RemapTopologyMaterials(sinew_tri_topology& topology, int32_t remapCount, const int32_t* remapTable);

void InvertTriTopologyWinding(sinew_tri_topology& topology);

/// Gives the code's new side.
int32_t ExchangeSides0And1(int32_t& sideCode);

}  // namespace sinew
