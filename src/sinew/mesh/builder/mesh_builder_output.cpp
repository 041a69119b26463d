// Lays out and fills the records that a mesh builder ends with.

#include "sinew/core/aggr_allocator.h"
#include "sinew/mesh/builder/mesh_builder.h"
#include "sinew/mesh/builder/mesh_builder_state.h"
#include "sinew/mesh/builder/triangle_adjacency.h"

namespace sinew {
namespace {

/// One for each material that has triangles, in increasing order.
Vector<sinew_tri_material_group> MakeGroups(const MeshBuilder& builder) {
    Vector<int32_t> materials = builder.draft.materials;
    std::ranges::sort(materials);
    Vector<sinew_tri_material_group> groups;
    for (int32_t triangle = 0; triangle < std::ssize(materials); ++triangle) {
        if (groups.empty() || groups.back().MaterialIndex != materials[triangle]) {
            groups.push_back({materials[triangle], triangle, 0});
        }
        ++groups.back().TriCount;
    }
    return groups;
}

void AggregateVertexData(AggrAllocator& aggr, const MeshBuilder& builder, sinew_vertex_data*& data) {
    constexpr int32_t kDeformerAlignment = 16;
    SetAggrClearToZero(aggr);
    SetAggrAlignment(aggr, kDeformerAlignment);
    const auto owner = AggrAllocPtr(aggr, data);
    const auto vertices = owner.At(&sinew_vertex_data::Vertices);
    AggrAllocOffsetPtr(aggr, vertices, &VariantArray::Items, builder.draft.vertexBytes.size());
    AggrAllocOffsetPtr(aggr, vertices, &VariantArray::Type, GetMemberCount(builder.draft.vertexType) + 1);
    AggrAllocOffsetArrayPtr(aggr, owner, &sinew_vertex_data::VertexComponentNames,
                            static_cast<int32_t>(builder.componentNames.size()));
}

void AggregateTopology(AggrAllocator& aggr, const MeshBuilder& builder, sinew_tri_topology*& topology) {
    const MeshDraft& draft = builder.draft;
    SetAggrClearToZero(aggr);
    const auto owner = AggrAllocPtr(aggr, topology);
    AggrAllocOffsetArrayPtr(aggr, owner, &sinew_tri_topology::Groups, static_cast<int32_t>(MakeGroups(builder).size()));
    AggrAllocOffsetArrayPtr(aggr, owner, &sinew_tri_topology::Indices, 3 * draft.TriangleCount());
    AggrAllocOffsetArrayPtr(aggr, owner, &sinew_tri_topology::VertexToVertexMap, draft.VertexCount());
    AggrAllocOffsetArrayPtr(aggr, owner, &sinew_tri_topology::VertexToTriangleMap, draft.VertexCount());
    AggrAllocOffsetArrayPtr(aggr, owner, &sinew_tri_topology::SideToNeighborMap, 3 * draft.TriangleCount());
}

void FillVertexData(const MeshBuilder& builder, sinew_vertex_data& data) {
    const TypeDefinition* vertexType = builder.draft.vertexType;
    std::copy_n(vertexType, GetMemberCount(vertexType) + 1, const_cast<TypeDefinition*>(data.Vertices.Type.Get()));
    data.Vertices.Count = builder.draft.VertexCount();
    CopyVertices(builder, data.Vertices.Items);
    std::ranges::copy(builder.componentNames, data.VertexComponentNames.begin());
}

void FillTopology(const MeshBuilder& builder, sinew_tri_topology& topology) {
    const MeshDraft& draft = builder.draft;
    std::ranges::copy(MakeGroups(builder), topology.Groups.begin());

    Vector<int32_t> nextOfMaterial(std::max(builder.materialCount, 0));
    for (const sinew_tri_material_group& group : topology.Groups) nextOfMaterial[group.MaterialIndex] = group.TriFirst;
    Vector<int32_t> writtenAs(draft.TriangleCount());
    for (int32_t triangle = 0; triangle < draft.TriangleCount(); ++triangle) {
        writtenAs[triangle] = nextOfMaterial[draft.materials[triangle]]++;
        std::copy_n(&draft.corners[3 * triangle], 3, &topology.Indices[3 * writtenAs[triangle]]);
    }

    CopyVertexRing(builder, topology.VertexToVertexMap.data());
    CopyVertexTriangles(builder, topology.VertexToTriangleMap.data());
    for (int32_t& triangle : topology.VertexToTriangleMap) {
        if (triangle != MeshDraft::kNoTriangle) triangle = writtenAs[triangle];
    }

    Vector<int32_t> cornerPositions;
    for (int32_t vertex : topology.Indices) cornerPositions.push_back(draft.vertices[vertex].position);
    BuildSideToNeighborMap(cornerPositions, topology.SideToNeighborMap.data());
}

void Finish(MeshBuilder* builder, sinew_vertex_data* vertexData, sinew_tri_topology* topology) {
    if (vertexData) FillVertexData(*builder, *vertexData);
    if (topology) FillTopology(*builder, *topology);
    FreeMeshBuilder(builder);
}

}  // namespace

size_t GetResultingVertexDataSize(const MeshBuilder& builder) {
    AggrAllocator aggr;
    sinew_vertex_data* data;
    AggregateVertexData(aggr, builder, data);
    return EndAggregateSize_(aggr);
}

size_t GetResultingTopologySize(const MeshBuilder& builder) {
    AggrAllocator aggr;
    sinew_tri_topology* topology;
    AggregateTopology(aggr, builder, topology);
    return EndAggregateSize_(aggr);
}

void EndMeshInPlace(MeshBuilder* builder, void* vertexDataMemory, sinew_vertex_data*& vertexData, void* topologyMemory,
                    sinew_tri_topology*& topology) {
    vertexData = nullptr;
    topology = nullptr;
    if (!builder) return;
    AggrAllocator vertexPlan, topologyPlan;
    AggregateVertexData(vertexPlan, *builder, vertexData);
    AggregateTopology(topologyPlan, *builder, topology);
    EndAggrPlacement(vertexPlan, vertexDataMemory);
    EndAggrPlacement(topologyPlan, topologyMemory);
    Finish(builder, vertexData, topology);
}

bool EndMesh(MeshBuilder* builder, sinew_vertex_data*& vertexData, sinew_tri_topology*& topology) {
    vertexData = nullptr;
    topology = nullptr;
    if (!builder) return false;
    AggrAllocator aggr;
    AggregateVertexData(aggr, *builder, vertexData);
    AggregateTopology(aggr, *builder, topology);
    EndAggrAlloc(aggr);
    Finish(builder, vertexData, topology);
    return vertexData && topology;
}

}  // namespace sinew
