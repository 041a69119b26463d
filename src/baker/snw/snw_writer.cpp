#include "baker/snw/snw_writer.h"

#include "baker/snw/clip_records.h"
#include "baker/snw/model_records.h"
#include "baker/snw/scene_check.h"
#include "sinew/sinew.h"

namespace baker {
namespace {

using namespace sinew;

constexpr int32_t kSectionAlignment = 16;
constexpr int32_t kWriterBlockSize = 1 << 16;

/// The lists at the root of a file, while they grow.
struct Catalogue {
    std::vector<Ptr<sinew_texture>> textures;
    std::vector<Ptr<sinew_material>> materials;
    std::vector<Ptr<sinew_skeleton>> skeletons;
    std::vector<Ptr<sinew_vertex_data>> vertexDatas;
    std::vector<Ptr<sinew_tri_topology>> topologies;
    std::vector<Ptr<sinew_mesh>> meshes;
    std::vector<Ptr<sinew_model>> models;
    std::vector<Ptr<sinew_track_group>> trackGroups;
    std::vector<Ptr<sinew_animation>> animations;

    void Add(sinew_material& material) {
        materials.push_back(&material);
        if (material.Texture) textures.push_back(material.Texture);
        for (const sinew_material_map& map : material.Maps) Add(*map.Map);
    }

    void Add(sinew_mesh& mesh) {
        meshes.push_back(&mesh);
        vertexDatas.push_back(mesh.PrimaryVertexData);
        topologies.push_back(mesh.PrimaryTopology);
        for (const sinew_material_binding& binding : mesh.MaterialBindings) Add(*binding.Material);
    }

    void Add(sinew_model& model) {
        models.push_back(&model);
        skeletons.push_back(model.Skeleton);
        for (const sinew_model_mesh_binding& binding : model.MeshBindings) Add(*binding.Mesh);
    }

    void Add(sinew_animation& animation) {
        animations.push_back(&animation);
        trackGroups.push_back(animation.TrackGroups[0]);
    }

    sinew_file_info Finish(RecordStore& store) const {
        sinew_file_info info{};
        info.Textures = store.Keep(textures);
        info.Materials = store.Keep(materials);
        info.Skeletons = store.Keep(skeletons);
        info.VertexDatas = store.Keep(vertexDatas);
        info.Topologies = store.Keep(topologies);
        info.Meshes = store.Keep(meshes);
        info.Models = store.Keep(models);
        info.TrackGroups = store.Keep(trackGroups);
        info.Animations = store.Keep(animations);
        return info;
    }
};

/// Empty on failure.
std::string Serialize(const sinew_file_info& info) {
    // Curves and vertices keep using their types, so those must not go to a section that a reader may discard.
    sinew_file_data_tree_writer* tree =
        BeginFileDataTreeWriting(FileInfoType, &info, StandardMainSection, StandardMainSection);
    sinew_file_builder* builder = BeginFileInMemory(StandardSectionCount);
    SetFileSectionFormat(builder, StandardMainSection, Crimp1Compression, kSectionAlignment);
    WriteDataTreeToFileBuilder(tree, builder);
    EndFileDataTreeWriting(tree);
    const OwnedWriter writer(NewMemoryFileWriter(kWriterBlockSize));
    if (!EndFileToWriter(builder, writer.get())) return {};

    uint8_t* buffer = nullptr;
    int32_t size = 0;
    StealMemoryWriterBuffer(writer.get(), &buffer, &size);
    std::string bytes(buffer, buffer + size);
    FreeMemoryWriterBuffer(buffer);
    return bytes;
}

std::string Encode(const Scene& scene) {
    RecordStore store;
    Catalogue catalogue;
    for (const Model& model : scene.models) {
        sinew_model* record = BuildModelRecord(store, model);
        if (!record) return {};
        catalogue.Add(*record);
    }
    for (const Clip& clip : scene.clips) {
        sinew_animation* record = BuildAnimationRecord(store, clip);
        if (!record) return {};
        catalogue.Add(*record);
    }
    return Serialize(catalogue.Finish(store));
}

}  // namespace

std::string EncodeSnw(Job& job, const Scene& scene, const Location& where) {
    if (const std::string fault = FindFault(scene); !fault.empty()) {
        job.Fail(where, fault);
        return {};
    }
    std::string bytes = Encode(scene);
    if (bytes.empty()) job.Fail(where, "Sinew could not build the file");
    return bytes;
}

void WriteSnw(Job& job, std::string_view path, const Scene& scene, const Location& where) {
    if (const std::string bytes = EncodeSnw(job, scene, where); !bytes.empty()) job.Write(path, bytes);
}

}  // namespace baker
