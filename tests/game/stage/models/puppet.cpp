#include "game/stage/models/puppet.h"

#include <deque>

#include "sinew/sinew.h"

namespace puppet {
namespace {

using namespace sinew;
using orvandel::Vector3;

constexpr int kBoneCount = 4;
constexpr const char* kBoneNames[kBoneCount] = {"root", "bjCOG", "bjRightForeArm", "bjRightHand"};
constexpr Vector3 kJoints[kBoneCount] = {{0, 0, 0}, {0, 1, 0}, {0.5f, 1, 0}, {1, 1, 0}};

struct Vertex {
    Vector3 position;
    uint8_t weights[4];
    uint8_t bones[4];
    Vector3 normal;
    float uv[2];
};

template <class Container>
auto ArrayOf(Container& items) {
    return Array<typename Container::value_type>{static_cast<int32_t>(items.size()), items.data()};
}

void Store(float* to, const Vector3& v) {
    for (int axis = 0; axis < 3; ++axis) to[axis] = v[axis];
}

/// A mesh and everything that it points to.
struct BallMesh {
    explicit BallMesh(const Ball& ball) {
        Tessellate(ball);
        for (int bone = 0; bone < kBoneCount; ++bone) {
            if (ball.rigid && bone != ball.bone) continue;
            sinew_bone_binding& binding = boneBindings.emplace_back();
            binding.BoneName = kBoneNames[bone];
            const Vector3 centre = ball.centre - kJoints[bone], reach(ball.radius, ball.radius, ball.radius);
            Store(binding.OBBMin, centre - reach);
            Store(binding.OBBMax, centre + reach);
        }

        texture.FromFileName = "Art\\plain.timg";
        textured.Texture = &texture;
        material.Name = ball.material;
        material.Maps = {3, maps};

        vertexData.Vertices = {layout::PW4NUV2, static_cast<int32_t>(vertices.size()), vertices.data()};
        group = {0, 0, static_cast<int32_t>(indices.size() / 3)};
        topology.Groups = {1, &group};
        topology.Indices16 = ArrayOf(indices);
        mesh = {ball.mesh, &vertexData, {}, &topology, {1, &materialBinding}, ArrayOf(boneBindings), {}};
    }

    void Tessellate(const Ball& ball) {
        constexpr int kSteps = 24;
        const uint8_t bone = ball.rigid ? Root : ball.bone;
        for (int ring = 0; ring <= kSteps; ++ring) {
            for (int side = 0; side <= kSteps; ++side) {
                const float down = orvandel::kPi * ring / kSteps, round = orvandel::kTwoPi * side / kSteps;
                const Vector3 n(std::sin(down) * std::cos(round), std::cos(down), std::sin(down) * std::sin(round));
                vertices.push_back({ball.centre + n * ball.radius, {255}, {bone}, n, {0.5f, 0.5f}});
                if (ring == kSteps || side == kSteps) continue;
                const int at = ring * (kSteps + 1) + side, below = at + kSteps + 1;
                for (const int index : {at, at + 1, below, at + 1, below + 1, below}) indices.push_back(index);
            }
        }
    }

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<sinew_bone_binding> boneBindings;
    sinew_texture texture{};
    sinew_material textured{}, material{};
    // The first two would trap a careless search.
    sinew_material_map maps[3] = {{"loop", &material}, {"empty", nullptr}, {"DiffuseMap", &textured}};
    sinew_material_binding materialBinding{&material};
    sinew_vertex_data vertexData{};
    sinew_tri_material_group group{};
    sinew_tri_topology topology{};
    sinew_mesh mesh{};
};

std::vector<uint8_t> Encode(const TypeDefinition* type, const void* root, uint32_t tag = kCurrentTypeTag) {
    auto* tree = BeginFileDataTreeWriting(type, root, StandardDiscardableSection, StandardMainSection);
    auto* builder = BeginFileInMemory(StandardSectionCount, tag);
    WriteDataTreeToFileBuilder(tree, builder);
    EndFileDataTreeWriting(tree);
    const OwnedWriter writer(NewMemoryFileWriter(4096));
    EndFileToWriter(builder, writer.get());

    uint8_t* bytes = nullptr;
    int32_t size = 0;
    StealMemoryWriterBuffer(writer.get(), &bytes, &size);
    std::vector<uint8_t> file(bytes, bytes + size);
    FreeMemoryWriterBuffer(bytes);
    return file;
}

}  // namespace

std::vector<uint8_t> ModelFile(const std::vector<Ball>& balls) {
    std::vector<sinew_bone> bones(kBoneCount);
    for (int i = 0; i < kBoneCount; ++i) {
        bones[i] = {kBoneNames[i], i - 1, kIdentityTransform, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 0, {}};
        bones[i].Transform.Flags = HasPosition;
        Store(bones[i].Transform.Position, kJoints[i] - kJoints[std::max(i - 1, 0)]);
        Store(bones[i].InverseWorldTransform + 12, -kJoints[i]);
    }
    sinew_skeleton skeleton{"puppet", ArrayOf(bones), NoSkeletonLOD};

    std::deque<BallMesh> storage;
    std::vector<Ptr<sinew_mesh>> meshes;
    std::vector<sinew_model_mesh_binding> bindings;
    for (const Ball& ball : balls) bindings.push_back({meshes.emplace_back(&storage.emplace_back(ball).mesh)});

    sinew_model model{"puppet", &skeleton, kIdentityTransform, ArrayOf(bindings)};
    Ptr<sinew_model> models = &model;
    sinew_file_info info{};
    info.Meshes = ArrayOf(meshes);
    info.Models = {1, &models};
    return Encode(FileInfoType, &info);
}

std::vector<uint8_t> SlideFile(const Vector3& travel) {
    const float knots[] = {0, 2};
    const float path[] = {0, 1, 0, travel.x, 1 + travel.y, travel.z};
    sinew_curve2* curve = BuildCurve(GetCurveFormatType(CurveFormat::DaK32fC32f), 1, 3, 2, knots, path);
    TrackGroupBuilder* builder = BeginTrackGroup("puppet", 0, 1, 0, false);
    BeginTransformTrack(*builder, "bjCOG", 0);
    SetTransformTrackPositionCurve(*builder, *curve);
    const Owned<sinew_track_group> group(EndTrackGroup(builder));
    FreeCurve(curve);

    Ptr<sinew_track_group> groups = group.get();
    sinew_animation animation{"slide", 2, 1.0f / 30, 1, {1, &groups}};
    Ptr<sinew_animation> animations = &animation;
    sinew_file_info info{};
    info.Animations = {1, &animations};
    return Encode(FileInfoType, &info);
}

std::vector<uint8_t> GraphFile(int graphCount) {
    sinew_memory_arena* arena = NewMemoryArena();
    std::vector<sinew_dag2> graphs(graphCount);
    std::vector<Ptr<sinew_dag2>> slots;
    for (sinew_dag2& graph : graphs) {
        InitializeDag2(&graph);
        CreateDag2BlendNode(graph, arena);
        graph.RootNodeIndex = 0;
        slots.push_back(&graph);
    }
    const sinew_dag2_info info = {{graphCount, slots.data()}, {}};
    std::vector<uint8_t> file = Encode(Dag2InfoType, &info, kDag2TypeTag);
    FreeMemoryArena(arena);
    return file;
}

}  // namespace puppet
