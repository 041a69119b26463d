#include "sinew/mesh/mesh_validation.h"

#include <algorithm>

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Mesh;

bool TopologyIsValid(const sinew_tri_topology& topology, int32_t vertexCount, int32_t triangleCount) {
    const auto namesVertex = [=](int32_t index) { return RequireIndex(index, vertexCount, kOrigin, "VertexIndex"); };
    const auto namesTriangles = [=](const sinew_tri_material_group& group) {
        return RequireRange(group.TriFirst, 0, triangleCount, kOrigin, "Group.TriFirst") &&
               RequireRange(group.TriCount, 0, triangleCount - group.TriFirst, kOrigin, "Group.TriCount");
    };
    return std::ranges::all_of(topology.Indices, namesVertex) && std::ranges::all_of(topology.Indices16, namesVertex) &&
           std::ranges::all_of(topology.Groups, namesTriangles);
}

/// Checks the bone indices that lie where `prefix` ends, if the mesh's vertices begin that way.
template <class Index, int Width>
bool BoneIndicesAreValid(const sinew_mesh& mesh, const TypeDefinition* prefix) {
    if (!DataTypeBeginsWith(GetMeshVertexType(mesh), prefix)) return true;
    const ptrdiff_t stride = GetTotalObjectSize(GetMeshVertexType(mesh));
    const ptrdiff_t offset = GetTotalObjectSize(prefix) - sizeof(float[3]) - sizeof(Index[Width]);
    const void* vertices = GetMeshVertices(mesh);
    for (int32_t vertex = 0, count = GetMeshVertexCount(mesh); vertex < count; ++vertex) {
        Index bones[Width];
        std::memcpy(bones, OffsetBytes(vertices, vertex * stride + offset), sizeof bones);
        if (*std::ranges::max_element(bones) >= mesh.BoneBindings.size()) {
            LogError(kOrigin, "Vertex %d of mesh \"%s\" names a bone beyond its %d bone bindings", vertex, mesh.Name,
                     mesh.BoneBindings.Count);
            return false;
        }
    }
    return true;
}

}  // namespace

bool MeshIsValid(const sinew_mesh& mesh) {
    const auto isNamed = [](const sinew_bone_binding& bone) {
        return RequireNotNull(bone.BoneName, kOrigin, "BoneName");
    };
    return std::ranges::all_of(mesh.BoneBindings, isNamed) &&
           (!mesh.PrimaryTopology ||
            TopologyIsValid(*mesh.PrimaryTopology, GetMeshVertexCount(mesh), GetMeshTriangleCount(mesh)));
}

bool MeshBoneIndicesAreValid(const sinew_mesh& mesh) {
    // The deformers go by the shape of a layout and not by its names, so this must too. Each shape ends in the bone
    // indices and then a normal.
    return BoneIndicesAreValid<uint32_t, 1>(mesh, layout::PI1N) &&
           BoneIndicesAreValid<uint8_t, 2>(mesh, layout::PW2N) && BoneIndicesAreValid<uint8_t, 4>(mesh, layout::PW4N);
}

bool ModelIsValid(const sinew_model& model) {
    const auto bindsValidMesh = [](const sinew_model_mesh_binding& binding) {
        return RequireNotNull(binding.Mesh, LogOrigin::Model, "MeshBinding.Mesh") && MeshIsValid(*binding.Mesh);
    };
    return (!model.Skeleton || SkeletonIsValid(*model.Skeleton)) &&
           std::ranges::all_of(model.MeshBindings, bindsValidMesh);
}

}  // namespace sinew
