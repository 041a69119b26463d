#include "sinew/mesh/mesh.h"

#include <algorithm>
#include <cfloat>

#include "sinew/core/log.h"
#include "sinew/math/matrix3x3.h"
#include "sinew/types/vertex_conversion.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Mesh;

VariantArray VerticesOf(const sinew_vertex_data* data) {
    return data ? data->Vertices : VariantArray{};
}

VariantArray MorphVerticesOf(const sinew_mesh& mesh, int32_t index) {
    if (!RequireIndex(index, mesh.MorphTargets.Count, kOrigin, "MorphTargetIndex")) return {};
    return VerticesOf(mesh.MorphTargets[index].VertexData);
}

void CopyVertexArray(const sinew_mesh& mesh, VariantArray vertices, const TypeDefinition* destLayout, void* dest) {
    if (vertices.Count == 0) return LogError(kOrigin, "Mesh \"%s\" has no vertices.", mesh.Name);
    ConvertVertexLayouts(vertices.Count, vertices.Type, vertices.Items, destLayout, dest);
}

struct IndexArray {
    int32_t count = 0;
    int32_t bytesPerIndex = 0;
    void* items = nullptr;
};

IndexArray IndicesOf(const sinew_mesh& mesh) {
    const sinew_tri_topology* topology = mesh.PrimaryTopology;
    if (!topology) return {};
    if (!topology->Indices.empty()) return {topology->Indices.Count, sizeof(int32_t), topology->Indices.data()};
    if (!topology->Indices16.empty()) return {topology->Indices16.Count, sizeof(uint16_t), topology->Indices16.data()};
    return {};
}

}  // namespace

bool MeshIsRigid(const sinew_mesh& mesh) {
    return mesh.BoneBindings.Count < 2;
}

const TypeDefinition* GetMeshVertexType(const sinew_mesh& mesh) {
    return VerticesOf(mesh.PrimaryVertexData).Type;
}

int32_t GetMeshVertexCount(const sinew_mesh& mesh) {
    return VerticesOf(mesh.PrimaryVertexData).Count;
}

void* GetMeshVertices(const sinew_mesh& mesh) {
    return VerticesOf(mesh.PrimaryVertexData).Items;
}

void CopyMeshVertices(const sinew_mesh& mesh, const TypeDefinition* destLayout, void* dest) {
    CopyVertexArray(mesh, VerticesOf(mesh.PrimaryVertexData), destLayout, dest);
}

int32_t GetMeshMorphTargetCount(const sinew_mesh& mesh) {
    return mesh.MorphTargets.Count;
}

const TypeDefinition* GetMeshMorphVertexType(const sinew_mesh& mesh, int32_t morphTargetIndex) {
    return MorphVerticesOf(mesh, morphTargetIndex).Type;
}

int32_t GetMeshMorphVertexCount(const sinew_mesh& mesh, int32_t morphTargetIndex) {
    return MorphVerticesOf(mesh, morphTargetIndex).Count;
}

void* GetMeshMorphVertices(const sinew_mesh& mesh, int32_t morphTargetIndex) {
    return MorphVerticesOf(mesh, morphTargetIndex).Items;
}

void CopyMeshMorphVertices(const sinew_mesh& mesh, int32_t morphTargetIndex, const TypeDefinition* destLayout,
                           void* dest) {
    CopyVertexArray(mesh, MorphVerticesOf(mesh, morphTargetIndex), destLayout, dest);
}

int32_t GetMeshTriangleGroupCount(const sinew_mesh& mesh) {
    return mesh.PrimaryTopology ? mesh.PrimaryTopology->Groups.Count : 0;
}

sinew_tri_material_group* GetMeshTriangleGroups(const sinew_mesh& mesh) {
    return mesh.PrimaryTopology ? mesh.PrimaryTopology->Groups.data() : nullptr;
}

int32_t GetMeshIndexCount(const sinew_mesh& mesh) {
    return IndicesOf(mesh).count;
}

int32_t GetMeshTriangleCount(const sinew_mesh& mesh) {
    return GetMeshIndexCount(mesh) / 3;
}

int32_t GetMeshBytesPerIndex(const sinew_mesh& mesh) {
    return IndicesOf(mesh).bytesPerIndex;
}

void* GetMeshIndices(const sinew_mesh& mesh) {
    return IndicesOf(mesh).items;
}

void CopyMeshIndices(const sinew_mesh& mesh, int32_t bytesPerIndex, void* dest) {
    const IndexArray indices = IndicesOf(mesh);
    if (!indices.items) return LogError(kOrigin, "Mesh \"%s\" has no indices.", mesh.Name);
    ConvertIndices(indices.count, indices.bytesPerIndex, indices.items, bytesPerIndex, dest);
}

void TransformBoundingBox(const float* affine3, const float* linear3x3, float* min3, float* max3) {
    float least[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
    float most[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (int corner = 0; corner < 8; ++corner) {
        float point[3];
        for (int axis = 0; axis < 3; ++axis) point[axis] = (corner >> axis & 1) ? max3[axis] : min3[axis];
        TransformVector3x3(point, linear3x3);
        for (int axis = 0; axis < 3; ++axis) {
            least[axis] = std::min(least[axis], affine3[axis] + point[axis]);
            most[axis] = std::max(most[axis], affine3[axis] + point[axis]);
        }
    }
    VectorCopy3(min3, least);
    VectorCopy3(max3, most);
}

}  // namespace sinew
