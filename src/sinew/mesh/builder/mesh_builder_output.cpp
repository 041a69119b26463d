// Lays out and fills the records that a mesh builder ends with.

#include "sinew/core/aggr_allocator.h"
#include "sinew/mesh/builder/mesh_builder.h"
#include "sinew/mesh/builder/mesh_builder_state.h"
#include "sinew/mesh/builder/triangle_adjacency.h"

namespace sinew {
namespace {

int32_t CountGroups(const MeshBuilder& builder) {
    return static_cast<int32_t>(std::ranges::count_if(builder.trianglesOfMaterial, [](int32_t n) { return n > 0; }));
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
    AggrAllocOffsetArrayPtr(aggr, owner, &sinew_tri_topology::Groups, CountGroups(builder));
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

/// False when there was no room to work in.
bool FillTopology(MeshBuilder& builder, sinew_tri_topology& topology) {
    const MeshDraft& draft = builder.draft;
    GrowingArray<int32_t> writtenAs, cornerPositions;
    if (!writtenAs.Resize(draft.materials.size()) || !cornerPositions.Resize(draft.corners.size())) return false;

    // One group for each material that has triangles, in increasing order; the counts become where each goes next.
    int32_t group = 0, first = 0;
    for (int32_t material = 0; material < std::ssize(builder.trianglesOfMaterial); ++material) {
        int32_t& count = builder.trianglesOfMaterial[material];
        if (count > 0) topology.Groups[group++] = {material, first, count};
        first += std::exchange(count, first);
    }
    for (int32_t triangle = 0; triangle < draft.TriangleCount(); ++triangle) {
        writtenAs[triangle] = builder.trianglesOfMaterial[draft.materials[triangle]]++;
        std::copy_n(&draft.corners[3 * triangle], 3, &topology.Indices[3 * writtenAs[triangle]]);
    }

    CopyVertexRing(builder, topology.VertexToVertexMap.data());
    CopyVertexTriangles(builder, topology.VertexToTriangleMap.data());
    for (int32_t& triangle : topology.VertexToTriangleMap) {
        if (triangle != MeshDraft::kNoTriangle) triangle = writtenAs[triangle];
    }

    for (size_t corner = 0; corner < cornerPositions.size(); ++corner) {
        cornerPositions[corner] = draft.vertices[topology.Indices[corner]].position;
    }
    return BuildSideToNeighborMap({cornerPositions.data(), cornerPositions.size()}, topology.SideToNeighborMap.data());
}

/// Frees the builder; false, leaving the records unfinished, when there was no room to work in or earlier calls ran
/// out of memory.
bool Finish(MeshBuilder* builder, sinew_vertex_data* vertexData, sinew_tri_topology* topology) {
    bool finished = !builder->outOfMemory;
    if (finished && vertexData) FillVertexData(*builder, *vertexData);
    if (finished && topology) finished = FillTopology(*builder, *topology);
    FreeMeshBuilder(builder);
    return finished;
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
    if (!Finish(builder, vertexData, topology)) {
        vertexData = nullptr;
        topology = nullptr;
    }
}

bool EndMesh(MeshBuilder* builder, sinew_vertex_data*& vertexData, sinew_tri_topology*& topology) {
    vertexData = nullptr;
    topology = nullptr;
    if (!builder) return false;
    AggrAllocator aggr;
    AggregateVertexData(aggr, *builder, vertexData);
    AggregateTopology(aggr, *builder, topology);
    EndAggrAlloc(aggr);
    if (Finish(builder, vertexData, topology) && vertexData && topology) return true;
    FreeMemoryBlock(vertexData);
    vertexData = nullptr;
    topology = nullptr;
    return false;
}

}  // namespace sinew
