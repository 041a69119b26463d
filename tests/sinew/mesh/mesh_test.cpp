#include <gmock/gmock.h>

#include "sinew/log_capture.h"
#include "sinew/mesh/builder/mesh_builder_state.h"
#include "sinew/sinew.h"

namespace sinew {
namespace {

using testing::ElementsAre;
using Floats = std::vector<float>;

struct Vertex {
    float position[3];
    uint8_t weights[4], bones[4];
    float normal[3], tangent[3], binormal[3], uv[2];
};

/// Flat-shaded, from eight positions with five weights each, its faces alternating between two materials. Null when
/// the builder could not be begun.
MeshBuilder* BeginCube() {
    MeshBuilder* builder = BeginMesh(8, 12, 2, 5, layout::PW4NTBUV2);
    if (!builder) return nullptr;
    for (int i = 0; i < 8; ++i) {
        SetPosition(*builder, i & 1, i >> 1 & 1, i >> 2);
        for (int bone = 0; bone < 5; ++bone) AddWeight(*builder, bone, bone == 1 ? 0.5f : 1);
        PushVertex(*builder);
    }
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2, side = face % 2;
        const float sign = side ? 1 : -1;
        SetMaterial(*builder, 1 - side);
        constexpr int kQuad[6] = {0, 1, 3, 0, 3, 2};
        for (int i = 0; i < 6; ++i) {
            const int u = kQuad[side ? i : 5 - i] & 1, v = kQuad[side ? i : 5 - i] >> 1;
            const float uv[2] = {float(u), float(v)};
            SetVertexIndex(*builder, i % 3, side << axis | u << (axis + 1) % 3 | v << (axis + 2) % 3);
            SetNormal(*builder, i % 3, sign * (axis == 0), sign * (axis == 1), sign * (axis == 2));
            SetChannel(*builder, i % 3, 0, uv);
            if (i % 3 == 2) AddTriangle(*builder);
        }
    }
    return builder;
}

struct CubeTest : testing::Test {
    CubeTest() {
        MeshBuilder* builder = BeginCube();
        GenerateTangentSpaceFromUVs(*builder);
        EXPECT_TRUE(EndMesh(builder, data, topology));
        mesh = {.Name = "Cube", .PrimaryVertexData = data, .PrimaryTopology = topology};
        vertices = static_cast<Vertex*>(GetMeshVertices(mesh));
    }
    ~CubeTest() override { FreeMemoryBlock(data); }

    void ExpectNeighborsShareTheirEnds() const {
        const auto position = [&](int triangle, int corner) {
            return vertices[topology->Indices[3 * triangle + corner % 3]].position;
        };
        for (int i = 0; i < 36; ++i) {
            const int code = topology->SideToNeighborMap[i];
            EXPECT_TRUE(AreClose(3, position(i / 3, i), position(code / 4, code % 4 + 1), 1e-6f)) << i;
            EXPECT_TRUE(AreClose(3, position(i / 3, i + 1), position(code / 4, code % 4), 1e-6f)) << i;
        }
    }

    LeakCheck leaks;
    sinew_vertex_data* data;
    sinew_tri_topology* topology;
    sinew_mesh mesh;
    Vertex* vertices;
};

TEST_F(CubeTest, HasExactWeightsAndOrthonormalFrames) {
    ASSERT_EQ(GetMeshVertexCount(mesh), 24);
    ASSERT_EQ(GetMeshIndexCount(mesh), 36);
    for (int i = 0; i < 24; ++i) {
        const Vertex& v = vertices[i];
        EXPECT_THAT(v.bones, ElementsAre(0, 2, 3, 4));
        EXPECT_EQ(v.weights[0] + v.weights[1] + v.weights[2] + v.weights[3], 255);
        float cross[3];
        VectorCrossProduct3(cross, v.tangent, v.binormal);
        EXPECT_NEAR(std::abs(VectorInnerProduct3(cross, v.normal)), 1, 1e-5);
        if (v.normal[2] != 1) continue;
        EXPECT_THAT(v.tangent, ElementsAre(-1, 0, 0));
        EXPECT_THAT(v.binormal, ElementsAre(0, -1, 0));
    }
}

TEST_F(CubeTest, MapsNameTheTrianglesAsRegrouped) {
    EXPECT_EQ(GetMeshTriangleGroupCount(mesh), 2);
    for (int i = 0; i < 24; ++i) {
        const int32_t* corners = &topology->Indices[3 * topology->VertexToTriangleMap[i]];
        EXPECT_THAT(std::vector(corners, corners + 3), testing::Contains(i));
    }
    ExpectNeighborsShareTheirEnds();
    InvertTriTopologyWinding(*topology);
    ExpectNeighborsShareTheirEnds();
}

TEST_F(CubeTest, BadIndicesAreCaught) {
    LogCapture log;
    sinew_bone bone{.Name = "Root", .ParentIndex = kNoParentBone};
    const sinew_skeleton skeleton{.Bones = {1, &bone}};
    std::vector<sinew_bone_binding> bindings(5, {.BoneName = "Root"});
    for (int32_t count : {5, 4}) {
        mesh.BoneBindings = {count, bindings.data()};
        const Owned<sinew_mesh_binding> binding(AllocateMeshBinding(mesh, skeleton, skeleton));
        EXPECT_EQ(MeshBindingCanDeform(*binding), count == 5);
    }
    EXPECT_TRUE(MeshIsValid(mesh));
    topology->Indices[7] = 24;
    EXPECT_FALSE(MeshIsValid(mesh));

    const int32_t remap[] = {7, 8};
    topology->Groups[0].MaterialIndex = -1;
    RemapTopologyMaterials(*topology, 2, remap);
    EXPECT_EQ(topology->Groups[0].MaterialIndex, -1);
    EXPECT_EQ(topology->Groups[1].MaterialIndex, 8);
    EXPECT_EQ(log.messages.size(), 3u);
}

TEST(MeshBuilder, SplitsMirroredVerticesAndSurvivesDegenerateCoordinates) {
    MeshBuilder* builder = BeginMesh(7, 3, 1, 0, layout::PW4NTBUV2);
    constexpr float points[7][2] = {{0, 0}, {0, 1}, {1, 0}, {-1, 0}, {1, 0}, {-1, 0}, {0, 0}};
    for (const auto& point : points) {
        SetPosition(*builder, point[0], point[1], 0);
        PushVertex(*builder);
    }
    constexpr int corners[9] = {0, 2, 1, 0, 1, 3, 4, 5, 6};
    for (int i = 0; i < 9; ++i) {
        const float uv[2] = {std::abs(points[corners[i]][0]), points[corners[i]][1]};
        SetVertexIndex(*builder, i % 3, corners[i]);
        SetNormal(*builder, i % 3, 0, 0, 1);
        SetChannel(*builder, i % 3, 0, uv);
        if (i % 3 == 2) AddTriangle(*builder);
    }
    GenerateTangentSpaceFromUVs(*builder);
    EXPECT_EQ(GetVertexCount(*builder), 9);
    EXPECT_THAT(static_cast<const Vertex*>(GetVertex(*builder, 4))->tangent, ElementsAre(0, 0, 0));
    FreeMeshBuilder(builder);
}

bool HasIdentityFrame(const MeshBuilder& builder, int32_t vertex) {
    const auto& v = *static_cast<const Vertex*>(GetVertex(builder, vertex));
    return Floats(v.tangent, v.tangent + 3) == Floats{1, 0, 0} && Floats(v.binormal, v.binormal + 3) == Floats{0, 1, 0};
}

TEST(MeshBuilder, RunningOutOfMemoryAnywhereFailsCleanlyOrLeavesIdentityFrames) {
    std::vector<std::byte> whole;
    bool sawIdentityFrames = false, sawRefusal = false, sawEndingFail = false;
    for (int granted = 0; whole.empty() && granted < 1000; ++granted) {
        SCOPED_TRACE(granted);
        LeakCheck leaks;
        LogCapture log;
        sinew_vertex_data* data;
        sinew_tri_topology* topology;
        {
            RefusingHeap heap(granted);
            MeshBuilder* builder = BeginCube();
            sawRefusal |= !builder;
            if (!builder) continue;
            GenerateTangentSpaceFromUVs(*builder);
            if (!log.messages.empty()) {
                EXPECT_THAT(log.messages, ElementsAre("Unable to allocate the appropriate number of tangent frames",
                                                      "Failed to create the tangent space"));
                for (int32_t vertex = 0; vertex < GetVertexCount(*builder); ++vertex) {
                    EXPECT_TRUE(HasIdentityFrame(*builder, vertex)) << vertex;
                }
                sawIdentityFrames = true;
            }
            if (!EndMesh(builder, data, topology)) {
                sawEndingFail = true;
                EXPECT_EQ(data, nullptr);
                EXPECT_EQ(topology, nullptr);
                continue;
            }
        }
        if (log.messages.empty()) {
            const auto* bytes = static_cast<const std::byte*>(data->Vertices.Items.Get());
            whole.assign(bytes, bytes + 24 * sizeof(Vertex));
        }
        FreeMemoryBlock(data);
    }
    EXPECT_TRUE(sawRefusal && sawIdentityFrames && sawEndingFail);

    // What a builder that never ran short makes.
    MeshBuilder* builder = BeginCube();
    GenerateTangentSpaceFromUVs(*builder);
    sinew_vertex_data* data;
    sinew_tri_topology* topology;
    ASSERT_TRUE(EndMesh(builder, data, topology));
    const auto* bytes = static_cast<const std::byte*>(data->Vertices.Items.Get());
    EXPECT_EQ(whole, std::vector(bytes, bytes + 24 * sizeof(Vertex)));
    FreeMemoryBlock(data);
}

TEST(MeshBuilder, TangentFramesLeftOverFromBeforeFailTheTangentSpace) {
    for (const bool ofTriangles : {false, true}) {
        LogCapture log;
        MeshBuilder* builder = BeginCube();
        NewStackUnit(ofTriangles ? builder->triangleTangentStack : builder->vertexTangentStack);
        GenerateTangentSpaceFromUVs(*builder);
        EXPECT_THAT(log.messages,
                    ElementsAre(testing::HasSubstr(ofTriangles ? "GetStackUnitCount(Builder.TriangleTangentStack) == 0"
                                                               : "GetStackUnitCount(Builder.VertexTangentStack) == 0"),
                                "Failed to create the tangent space"));
        EXPECT_TRUE(HasIdentityFrame(*builder, 0));
        FreeMeshBuilder(builder);
    }
}

TEST(Vertices, DeltaNormalsTurnWithTheirPositions) {
    constexpr float affine[3] = {5, 5, 5}, turn[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1},
                    back[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    float vertex[6] = {1, 0, 0, 1, 0, 0};
    TransformVertices(1, layout::PN, vertex, affine, turn, back, false, true);
    EXPECT_THAT(vertex, ElementsAre(0, 1, 0, 0, 1, 0));
}

TEST(Vertices, WeightsAreMadeToSumToOne) {
    Vertex vertex{.weights = {100, 100, 0, 0}, .bones = {3, 7, 9, 9}};
    OneNormalizeWeights(1, layout::PW4NTBUV2, &vertex);
    EXPECT_THAT(vertex.weights, ElementsAre(128, 127, 0, 0));
    EXPECT_THAT(vertex.bones, ElementsAre(3, 7, 3, 3));
}

TEST(Indices, NarrowingKeepsTheLowBytesAndWideningAddsZeros) {
    const uint32_t wide[2] = {0x10005, 0xFFC8};
    uint16_t narrow[2];
    uint32_t widened[2];
    ConvertIndices(2, 4, wide, 2, narrow);
    ConvertIndices(2, 2, narrow, 4, widened);
    EXPECT_THAT(widened, ElementsAre(5, 0xFFC8));

    LogCapture log;
    ConvertIndices(2, 4, wide, 3, widened);
    EXPECT_THAT(widened, ElementsAre(5, 0xFFC8));
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST(Materials, SearchesPassThroughCycles) {
    sinew_texture texture{};
    sinew_material textured{.Texture = &texture}, outer{}, inner{};
    sinew_material_map outerMap{"DIFFUSE COLOR", &inner}, innerMaps[] = {{"", &outer}, {"", &textured}};
    outer.Maps = {1, &outerMap};
    inner.Maps = {2, innerMaps};
    EXPECT_EQ(GetMaterialTextureByPurpose(&outer, TexturePurpose::DiffuseColor), &texture);
    EXPECT_EQ(GetMaterialTextureByPurpose(&outer, TexturePurpose::Bump), nullptr);
}

}  // namespace
}  // namespace sinew
