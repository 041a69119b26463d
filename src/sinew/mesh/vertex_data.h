#pragma once

/// An array of vertices with its layout, and the operations on vertices of any layout. They convert by member name:
/// a member that a layout lacks reads as zero and is not written.

#include "sinew/mesh/vertex_layouts.h"

namespace sinew {

struct sinew_vertex_annotation_set {
    StringPtr Name;
    VariantArray VertexAnnotations;
    int32_t IndicesMapFromVertexToAnnotation;
    Array<int32_t> VertexAnnotationIndices;
};

inline constexpr TypeDefinition VertexAnnotationSetType[] = {
    member::String("Name"),
    member::VariantArray("VertexAnnotations"),
    member::Int32("IndicesMapFromVertexToAnnotation"),
    member::Array("VertexAnnotationIndices", Int32Type),
    member::End(),
};
static_assert(Describes<sinew_vertex_annotation_set>(VertexAnnotationSetType));

struct sinew_vertex_data {
    VariantArray Vertices;
    Array<StringPtr> VertexComponentNames;  // What the art tool called them.
    Array<sinew_vertex_annotation_set> VertexAnnotationSets;
};

inline constexpr TypeDefinition VertexDataType[] = {
    member::VariantArray("Vertices"),
    member::Array("VertexComponentNames", StringType),
    member::Array("VertexAnnotationSets", VertexAnnotationSetType),
    member::End(),
};
static_assert(Describes<sinew_vertex_data>(VertexDataType));

/// Null when there is none.
const char* GetVertexComponentToolName(const char* name, const sinew_vertex_data& vertexData);

void GetSingleVertex(const TypeDefinition* layout, const void* vertices, int32_t index, const TypeDefinition* as,
                     void* dest);

/// A bad index is logged and gives an empty vertex.
void CopyVertexFromVertexData(const sinew_vertex_data& vertexData, int32_t vertexIndex, const TypeDefinition* as,
                              void* dest);

/// Each takes three floats.
void SetVertexPosition(const TypeDefinition* layout, void* vertex, const float* position);
void SetVertexNormal(const TypeDefinition* layout, void* vertex, const float* normal);
void SetVertexColor(const TypeDefinition* layout, void* vertex, int32_t index, const float* color);
void SetVertexUVW(const TypeDefinition* layout, void* vertex, int32_t index, const float* uvw);

/// Normals follow the inverse transpose. Morph deltas ask for no translation.
void TransformVertices(int32_t vertexCount, const TypeDefinition* layout, void* vertices, const float* affine3,
                       const float* linear3x3, const float* inverseLinear3x3, bool renormalize, bool noTranslation);

/// Makes every direction unit length, or zero.
void NormalizeVertices(int32_t vertexCount, const TypeDefinition* layout, void* vertices);

}  // namespace sinew
