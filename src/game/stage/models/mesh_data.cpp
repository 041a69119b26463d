#include <algorithm>

#include "engine/data/files/path.h"
#include "engine/foundation/log.h"
#include "game/stage/models/model.h"
#include "game/stage/models/model_data.h"
#include "game/stage/models/sinew_buffers.h"
#include "sinew/sinew.h"

namespace tavrolo {
namespace {

using Description = MaterialShaderAssembly::Description;

constexpr std::string_view kTextureUsages[] = {"diffusemap", "specularmap", "normalmap",
                                               "color",      "lightmap",    "decalmap"};

const char* FindTextureFileName(const sinew::sinew_material& material) {
    if (material.Texture) return material.Texture->FromFileName;

    const sinew::Variant& extended = material.ExtendedData;
    sinew::Variant member;
    if (!extended.Type || !extended.Object) return nullptr;
    if (!sinew::FindMatchingMember(extended.Type, extended.Object, "fileTextureName", member)) return nullptr;
    if (member.Type->Type != sinew::MemberType::StringMember) return nullptr;
    return sinew::LoadUnaligned<const char*>(member.Object);
}

/// Textures go by their bare file name, which the assembly callbacks look up.
void AddTextureMap(const String& usage, const char* fileName, Description& description) {
    description.parameters.push_back({"Texture", usage, Variant(GetFileName(fileName))});
}

/// Materials may refer to each other in a circle, so `visiting` holds the way here.
void CollectMaps(const sinew::sinew_material& material, Description& description,
                 std::vector<const sinew::sinew_material*>& visiting) {
    if (std::ranges::count(visiting, &material) > 0) return;
    visiting.push_back(&material);
    LoadStepHook("Map count: %d\n", material.Maps.Count);
    for (const sinew::sinew_material_map& map : material.Maps) {
        const String usage = String(map.Usage.Get()).ToLower();
        LoadStepHook("Usage: %s\n", usage.CStr());
        if (!map.Map) continue;
        if (std::ranges::count(kTextureUsages, std::string_view(usage)) == 0) {
            CollectMaps(*map.Map, description, visiting);
        } else if (const char* file = FindTextureFileName(*map.Map)) {
            AddTextureMap(usage, file, description);
        }
    }
    visiting.pop_back();
}

ModelMesh::Group InstantiateMaterial(const sinew::sinew_material* material, Description description) {
    if (material) {
        description.materialName = material->Name.Get();
        LoadStepHook("Instantiating material <%s>", description.materialName.CStr());
        std::vector<const sinew::sinew_material*> visiting;
        CollectMaps(*material, description, visiting);
    }
    ModelMesh::Group group;
    MaterialShaderAssembly::Assemble(description, group.material, group.shader);
    return group;
}

bool LiesWithin(const sinew::sinew_tri_material_group& group, const sinew::sinew_mesh& mesh) {
    return group.MaterialIndex >= 0 && group.MaterialIndex < mesh.MaterialBindings.Count && group.TriFirst >= 0 &&
           group.TriCount >= 0 && group.TriCount <= sinew::GetMeshTriangleCount(mesh) - group.TriFirst;
}

}  // namespace

const char* MeshData::GetName() const {
    return Get().Name ? Get().Name.Get() : "";
}

int MeshData::GetVertexCount() const {
    return sinew::GetMeshVertexCount(Get());
}

int MeshData::GetIndexCount() const {
    return sinew::GetMeshIndexCount(Get());
}

int MeshData::GetIndex(int position) const {
    const sinew::sinew_tri_topology& topology = *Get().PrimaryTopology;
    return topology.Indices.empty() ? topology.Indices16[position] : topology.Indices[position];
}

int MeshData::GetBoneBindingCount() const {
    return Get().BoneBindings.Count;
}

const char* MeshData::GetBoneBindingName(int binding) const {
    const char* name = Get().BoneBindings[binding].BoneName;
    return name ? name : "";
}

BoundingBox MeshData::GetBoneBindingBounds(int binding) const {
    const float *low = Get().BoneBindings[binding].OBBMin, *high = Get().BoneBindings[binding].OBBMax;
    return {{low[0], low[1], low[2]}, {high[0], high[1], high[2]}};
}

MorphTargetData MeshData::GetMorphTargetData(int index) const {
    if (index < 0 || index >= Get().MorphTargets.Count) return {};
    return {&Get().MorphTargets[index], GetFile()};
}

std::unique_ptr<ModelMesh> MeshData::Instantiate(const Description& modelDescription) const {
    LoadStepHook("Instantiating mesh <%s>", GetName());
    const sinew::sinew_mesh& source = Get();
    Description description = modelDescription;
    description.meshName = GetName();

    std::vector<ModelMesh::Group> looks;
    for (int i = 0; i < source.MaterialBindings.Count; ++i) {
        const sinew::sinew_material* material = source.MaterialBindings[i].Material;
        if (!material) LoadStepHook("Mesh <%s>, Materiarl #%d is NULL!", GetName(), i);
        looks.push_back(InstantiateMaterial(material, description));
    }

    auto mesh = std::make_unique<ModelMesh>();
    if (!source.PrimaryVertexData || !source.PrimaryTopology) return mesh;
    mesh->vertexBuffer = CreateVertexBufferFromSinew(*source.PrimaryVertexData, !IsRigid());
    mesh->indexBuffer = CreateIndexBufferFromSinewMesh(source);
    for (const sinew::sinew_tri_material_group& group : source.PrimaryTopology->Groups) {
        if (!LiesWithin(group, source)) continue;
        const ModelMesh::Group& look = looks[group.MaterialIndex];
        if (look.material && look.shader) {
            mesh->groups.push_back(
                {look.material, look.shader, 3 * group.TriFirst, group.TriCount, SinewMeshQueryStub(source)});
        }
    }
    return mesh;
}

}  // namespace tavrolo
