#include "baker/snw/model_records.h"

#include <algorithm>
#include <map>

#include "sinew/math/matrix3x3.h"
#include "sinew/mesh/builder/mesh_builder.h"
#include "sinew/mesh/mesh_validation.h"
#include "sinew/mesh/vertex_layouts.h"
#include "sinew/skeleton/skeleton_builder.h"

namespace baker {
namespace {

using namespace sinew;

constexpr float kUvTolerance = 1e-5f;

sinew_skeleton* BuildSkeleton(RecordStore& store, const Skeleton& skeleton, const Pose& world) {
    const auto count = static_cast<int32_t>(skeleton.bones.size());
    SkeletonBuilder* builder = BeginSkeleton(count);
    for (int32_t i = 0; i < count; ++i) {
        const Placement& rest = skeleton.bones[i].rest;
        AddBoneWithWorldTransform(*builder, ToSinew(rest.position).data(), ToSinew(rest.orientation).data(),
                                  kIdentity3x3, ToSinew(world[i].position).data(), ToSinew(world[i].orientation).data(),
                                  kIdentity3x3);
    }
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) SetBoneParent(*builder, i, skeleton.bones[i].parent);
        // Falling errors keep the bones in their order, for those who know them by number.
        SetBoneLODError(*builder, i, static_cast<float>(count - i));
    }

    std::vector<int32_t> remap(count);
    sinew_skeleton* record = store.Adopt(EndSkeleton(builder, remap.data()));
    if (!record) return nullptr;
    record->Name = skeleton.name.c_str();
    for (int32_t i = 0; i < count; ++i) record->Bones[remap[i]].Name = skeleton.bones[i].name.c_str();
    return record;
}

std::vector<Influence> InfluencesOf(const MeshVertex& vertex) {
    std::vector<Influence> influences;
    for (const Influence& influence : vertex.influences) {
        if (influence.weight > 0) influences.push_back(influence);
    }
    if (influences.empty()) influences.push_back({0, 1});
    return influences;
}

/// What a mesh has to do with one of the bones that move it.
struct BoneUse {
    int32_t binding;
    Vector3 low, high;  // In the bone's space.
};
using BoneUses = std::map<int, BoneUse>;

BoneUses FindBoneUses(const Mesh& mesh, const Pose& world) {
    BoneUses uses;
    for (const MeshVertex& vertex : mesh.vertices) {
        for (const Influence& influence : InfluencesOf(vertex)) {
            const Vector3 point = world[influence.bone].Inverted().Apply(vertex.position);
            const BoneUse first = {static_cast<int32_t>(uses.size()), point, point};
            BoneUse& use = uses.try_emplace(influence.bone, first).first->second;
            use.low = Min(use.low, point);
            use.high = Max(use.high, point);
        }
    }
    return uses;
}

Array<sinew_bone_binding> BuildBoneBindings(RecordStore& store, const BoneUses& uses, const Skeleton& skeleton) {
    std::vector<sinew_bone_binding> bindings(uses.size());
    for (const auto& [bone, use] : uses) {
        sinew_bone_binding& binding = bindings[use.binding];
        binding.BoneName = skeleton.bones[bone].name.c_str();
        std::ranges::copy(ToSinew(use.low), binding.OBBMin);
        std::ranges::copy(ToSinew(use.high), binding.OBBMax);
    }
    return store.Keep(std::move(bindings));
}

Array<sinew_material_binding> BuildMaterials(RecordStore& store, const Mesh& mesh) {
    std::vector<sinew_material_binding> bindings;
    for (const MeshMaterial& material : mesh.materials) {
        std::vector<sinew_material_map> maps;
        for (const MaterialMap& map : material.maps) {
            auto& textured = store.New<sinew_material>();
            textured.Name = map.texture.c_str();
            textured.Texture = &store.New<sinew_texture>();
            textured.Texture->FromFileName = map.texture.c_str();
            maps.push_back({map.usage.c_str(), &textured});
        }
        auto& record = store.New<sinew_material>();
        record.Name = material.name.c_str();
        record.Maps = store.Keep(std::move(maps));
        bindings.push_back({&record});
    }
    return store.Keep(std::move(bindings));
}

const TypeDefinition* BuildLayout(RecordStore& store, const Mesh& mesh, bool skinned) {
    std::vector<TypeDefinition> members = {layout::Position};
    if (skinned) members.insert(members.end(), {layout::W4, layout::I4});
    members.insert(members.end(), {layout::N, layout::UV2});
    if (mesh.hasLightmapUvs) members.push_back(member::Real32("TextureCoordinates1", 2));
    if (mesh.hasColors) members.push_back(member::Real32("DiffuseColor0", 4));
    members.push_back(layout::End);
    return store.Keep(std::move(members)).data();
}

void SetCorner(MeshBuilder& builder, int32_t corner, const Mesh& mesh, uint32_t index) {
    const MeshVertex& vertex = mesh.vertices[index];
    SetVertexIndex(builder, corner, static_cast<int32_t>(index));
    SetNormal(builder, corner, vertex.normal.x, vertex.normal.y, vertex.normal.z);

    int32_t channel = 0;
    const auto put = [&](const std::array<float, 4>& values) { SetChannel(builder, corner, channel++, values.data()); };
    put({vertex.uv.x, vertex.uv.y});
    if (mesh.hasLightmapUvs) put({vertex.lightmapUv.x, vertex.lightmapUv.y});
    if (mesh.hasColors) put({vertex.color.x, vertex.color.y, vertex.color.z, vertex.color.w});
}

sinew_mesh* BuildMesh(RecordStore& store, const Mesh& mesh, const Skeleton& skeleton, const Pose& world) {
    const BoneUses uses = FindBoneUses(mesh, world);
    const bool skinned = uses.size() > 1;
    MeshBuilder* builder =
        BeginMesh(static_cast<int32_t>(mesh.vertices.size()), static_cast<int32_t>(mesh.triangles.size()),
                  static_cast<int32_t>(mesh.materials.size()), static_cast<int32_t>(uses.size()),
                  BuildLayout(store, mesh, skinned));
    if (!builder) return nullptr;
    SetChannelTolerance(*builder, 0, kUvTolerance);

    for (const MeshVertex& vertex : mesh.vertices) {
        SetPosition(*builder, vertex.position.x, vertex.position.y, vertex.position.z);
        if (skinned) {
            for (const auto& [bone, weight] : InfluencesOf(vertex)) AddWeight(*builder, uses.at(bone).binding, weight);
        }
        PushVertex(*builder);
    }
    for (const MeshTriangle& triangle : mesh.triangles) {
        SetMaterial(*builder, triangle.material);
        for (int32_t corner = 0; corner < 3; ++corner) SetCorner(*builder, corner, mesh, triangle.corners[corner]);
        AddTriangle(*builder);
    }

    sinew_vertex_data* vertices = nullptr;
    sinew_tri_topology* topology = nullptr;
    if (!EndMesh(builder, vertices, topology)) return nullptr;

    auto& record = store.New<sinew_mesh>();
    record.Name = mesh.name.c_str();
    record.PrimaryVertexData = store.Adopt(vertices);
    record.PrimaryTopology = topology;
    record.MaterialBindings = BuildMaterials(store, mesh);
    record.BoneBindings = BuildBoneBindings(store, uses, skeleton);
    return MeshBoneIndicesAreValid(record) ? &record : nullptr;
}

}  // namespace

sinew_model* BuildModelRecord(RecordStore& store, const Model& model) {
    const Pose world = model.skeleton.ToWorld(model.skeleton.RestPose());
    std::vector<sinew_model_mesh_binding> meshes;
    for (const Mesh& mesh : model.meshes) {
        meshes.push_back({BuildMesh(store, mesh, model.skeleton, world)});
        if (!meshes.back().Mesh) return nullptr;
    }

    auto& record = store.New<sinew_model>();
    record.Name = model.skeleton.name.c_str();
    record.Skeleton = BuildSkeleton(store, model.skeleton, world);
    record.InitialPlacement = kIdentityTransform;
    record.MeshBindings = store.Keep(std::move(meshes));
    return record.Skeleton && ModelIsValid(record) ? &record : nullptr;
}

}  // namespace baker
