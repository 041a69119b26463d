#include "sinew/mesh/vertex_data.h"

#include <initializer_list>

#include "sinew/core/log.h"
#include "sinew/math/matrix3x3.h"
#include "sinew/types/type_conversion.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::VertexLayout;

struct SpatialVertex {
    float position[3], normal[3], tangent[3], binormal[3], cross[3];

    void Normalize() {
        for (float* direction : {normal, tangent, binormal, cross}) NormalizeOrZero3(direction);
    }
};
static_assert(Describes<SpatialVertex>(layout::PNTBX));

template <class Edit>
void EditVertices(int32_t vertexCount, const TypeDefinition* vertexType, void* vertex, Edit edit) {
    const int32_t vertexSize = GetTotalObjectSize(vertexType);
    for (int32_t i = 0; i < vertexCount; ++i, vertex = OffsetBytes(vertex, vertexSize)) {
        SpatialVertex wide;
        ConvertSingleObject(vertexType, vertex, layout::PNTBX, &wide);
        edit(wide);
        MergeSingleObject(layout::PNTBX, &wide, vertexType, vertex);
    }
}

void SetTriple(const TypeDefinition* layout, void* vertex, const char* name, const float* values) {
    const TypeDefinition triple[] = {member::Real32(name, 3), member::End()};
    MergeSingleObject(triple, values, layout, vertex);
}

}  // namespace

const char* GetVertexComponentToolName(const char* name, const sinew_vertex_data& vertexData) {
    const int32_t index = GetVertexComponentIndex(name, vertexData.Vertices.Type);
    return index >= 0 && index < vertexData.VertexComponentNames.Count ? vertexData.VertexComponentNames[index].Get()
                                                                       : nullptr;
}

void GetSingleVertex(const TypeDefinition* layout, const void* vertices, int32_t index, const TypeDefinition* as,
                     void* dest) {
    ConvertSingleObject(layout, OffsetBytes(vertices, ptrdiff_t{index} * GetTotalObjectSize(layout)), as, dest);
}

void CopyVertexFromVertexData(const sinew_vertex_data& vertexData, int32_t vertexIndex, const TypeDefinition* as,
                              void* dest) {
    if (!RequireNotNull(as, kOrigin, "As") || !RequireNotNull(dest, kOrigin, "Dest")) return;
    const VariantArray& vertices = vertexData.Vertices;
    if (RequireIndex(vertexIndex, vertices.Count, kOrigin, "VertexIndex")) {
        GetSingleVertex(vertices.Type, vertices.Items, vertexIndex, as, dest);
    } else {
        MakeEmptyDataTypeObject(as, dest);
    }
}

void SetVertexPosition(const TypeDefinition* layout, void* vertex, const float* position) {
    SetTriple(layout, vertex, VertexPositionName, position);
}

void SetVertexNormal(const TypeDefinition* layout, void* vertex, const float* normal) {
    SetTriple(layout, vertex, VertexNormalName, normal);
}

void SetVertexColor(const TypeDefinition* layout, void* vertex, int32_t index, const float* color) {
    VertexMemberName name;
    GetVertexDiffuseColorName(index, name);
    SetTriple(layout, vertex, name, color);
}

void SetVertexUVW(const TypeDefinition* layout, void* vertex, int32_t index, const float* uvw) {
    VertexMemberName name;
    GetVertexTextureCoordinatesName(index, name);
    SetTriple(layout, vertex, name, uvw);
}

void TransformVertices(int32_t vertexCount, const TypeDefinition* layout, void* vertices, const float* affine3,
                       const float* linear3x3, const float* inverseLinear3x3, bool renormalize, bool noTranslation) {
    EditVertices(vertexCount, layout, vertices, [&](SpatialVertex& vertex) {
        for (float* along : {vertex.position, vertex.tangent, vertex.binormal}) TransformVector3x3(along, linear3x3);
        for (float* across : {vertex.normal, vertex.cross}) TransformVectorTransposed3x3(across, inverseLinear3x3);
        if (!noTranslation) VectorAdd3(vertex.position, vertex.position, affine3);
        if (renormalize) vertex.Normalize();
    });
}

void NormalizeVertices(int32_t vertexCount, const TypeDefinition* layout, void* vertices) {
    EditVertices(vertexCount, layout, vertices, [](SpatialVertex& vertex) { vertex.Normalize(); });
}

}  // namespace sinew
