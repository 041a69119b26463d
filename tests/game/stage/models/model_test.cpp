#include <cstring>

#include <gmock/gmock.h>

#include "engine/frame/sinew_startup.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/models/animated_camera_controller.h"
#include "game/stage/models/animated_model.h"
#include "game/stage/models/puppet.h"
#include "game/stage/models/sinew_buffers.h"
#include "game/stage/models/sinew_conversions.h"
#include "game/stage/models/sinew_resource_manager.h"
#include "game/stage/shaders/materials.h"
#include "game/stage/shaders/shader_utility.h"
#include "sinew/log_capture.h"
#include "sinew/sinew.h"
#include "support/engine_test.h"

namespace tavrolo {
namespace {

using testing::HasSubstr;

MATCHER_P(IsNear, point, "") {
    *result_listener << arg.x << " " << arg.y << " " << arg.z;
    return (arg - point).Length() < 1e-3f;
}

class Models : public EngineTest {
protected:
    Models() {
        InitializeSinew();
        StartEngine({.graphics = false});
        ShaderUtility::Init();
        ShaderUtility::SetTexturePath("maps");
        WriteFile("puppet.snw", puppet::ModelFile({{{0, 1, 0}, 0.5f}, {{1, 1, 0}, 0.1f, puppet::Hand, "m", true}}));
        WriteFile("slide.snw", puppet::SlideFile({4, 0, 0}));
    }
    ~Models() override { ShaderUtility::Deinit(); }

    static SinewResourceManager& Resources() { return SinewResourceManager::Instance(); }
};

TEST_F(Models, FilesAreSharedAndLiveAsLongAsTheirHandles) {
    Ref<SinewFile> file = Resources().RegisterFile("puppet.snw");
    EXPECT_EQ(file->GetModelCount(), 0);
    EXPECT_TRUE(Resources().ReadFileDirect(*file));
    EXPECT_EQ(Resources().LoadFile("puppet.snw"), file);

    MeshData mesh = file->GetMeshData(1);
    Resources().AddDependencies(this, {Resources().LoadFile("slide.snw")});
    file.Reset();
    EXPECT_EQ(Resources().GetFileCount(), 2);
    mesh = {};
    Resources().ReleaseDependencies(this);
    EXPECT_EQ(Resources().GetFileCount(), 0);
}

TEST_F(Models, WhatIsKeptAliveForOthersGoesWithTheManager) {
    struct Watched : SinewFile {
        explicit Watched(bool& gone) : SinewFile("watched.snw"), gone(gone) {}
        ~Watched() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    Resources().AddDependencies(this, {MakeRef<Watched>(gone)});
    // As when the game stops, to start again in the same process.
    StopEngine();
    EXPECT_TRUE(gone);
}

TEST_F(Models, BadFilesAreReportedAndLeaveNothingBehind) {
    WriteText("junk.snw", "not a model");
    for (const char* name : {"absent.snw", "junk.snw", "slide.snw"}) {
        EXPECT_FALSE(Resources().LoadModel(name));
        EXPECT_THAT(TakeReports(), HasSubstr(name));
    }
    EXPECT_EQ(Resources().GetFileCount(), 0);
}

TEST_F(Models, ThePathMapperWinsOnlyWhereItsFileExists) {
    Resources().SetPathMapper([](const String& name) { return name + ".snw"; });
    EXPECT_TRUE(Resources().LoadModel("puppet"));
    EXPECT_TRUE(Resources().LoadModel("puppet.snw"));
}

TEST_F(Models, MapsAreFoundByTheirBareNamesOrShowAsMissing) {
    const auto firstTexture = [] {
        const auto model = Resources().LoadModel("puppet.snw").Instantiate();
        return dynamic_cast<TextureShaderMaterial&>(*model->meshes[0]->groups.at(0).material).texture->GetName();
    };
    EXPECT_EQ(firstTexture(), "missing_texture");
    WriteImage("maps/plain.tga", SolidImage(2, 2, Color32::kRed));
    EXPECT_THAT(firstTexture(), HasSubstr("maps/plain.tga"));
}

TEST_F(Models, SkinnedAndRigidMeshesFollowAnAnimationFromWhenItWasAdded) {
    const auto model = Resources().LoadModel("puppet.snw").InstantiateAnimated();
    EXPECT_THAT(model->boundingBox.maximum, IsNear(Vector3(1.1f, 1.5f, 0.5f)));

    model->Advance(7);
    AnimationControl* control = model->AddControl(Resources().LoadAnimation("slide.snw"));
    model->Advance(0.5f);
    model->UpdateBoundingBox();

    Vector3 top;
    std::memcpy(&top, model->meshes[0]->vertexBuffer->GetData().data(), sizeof top);
    EXPECT_THAT(top, IsNear(Vector3(1, 1.5f, 0)));
    EXPECT_THAT(model->meshes[1]->matrix.GetTranslation(), IsNear(Vector3(1, 0, 0)));
    EXPECT_THAT(model->boundingBox.maximum, IsNear(Vector3(2.1f, 1.5f, 0.5f)));

    model->RemoveControl(control);
    model->Advance(0);
    EXPECT_EQ(control, nullptr);
    EXPECT_THAT(model->meshes[1]->matrix.GetTranslation(), IsNear(Vector3()));
}

TEST_F(Models, ControlsAreLinkedNewestFirstAndStayLinkedWhenOneLeaves) {
    const auto model = Resources().LoadModel("puppet.snw").InstantiateAnimated();
    const AnimationData slide = Resources().LoadAnimation("slide.snw");
    AnimationControl* first = model->AddControl(slide);
    AnimationControl* second = model->AddControl(slide);
    AnimationControl* third = model->AddControl(slide);
    EXPECT_EQ(third->GetNext(), second);
    EXPECT_EQ(second->GetNext(), first);
    EXPECT_EQ(first->GetNext(), nullptr);

    model->RemoveControl(second);
    EXPECT_EQ(third->GetNext(), first);
    EXPECT_EQ(first->GetNext(), nullptr);
}

TEST_F(Models, AModelThatMakesItsOwnPoseStandsAtRestUntilItFirstMoves) {
    // A stage camera may aim at a dancer's bone in the frame before the dancer first moves.
    const auto model = Resources().LoadModel("puppet.snw").InstantiateAnimated();
    EXPECT_THAT(model->GetWorldPose()->GetBoneTransform(puppet::Hand).GetTranslation(), IsNear(Vector3(1, 1, 0)));
}

TEST_F(Models, AMeshWithoutIndicesHandsEachDrawItsExtraData) {
    struct Recorder : ImmediateRenderer {
        void DrawUnindexed(GpuShader&, ShaderMaterial*, const void* extraData) override { seen.push_back(extraData); }
        std::vector<const void*> seen;
    } recorder;
    const int extra[2] = {};
    ModelMesh mesh;
    for (const int& each : extra)
        mesh.groups.push_back({nullptr, ShaderManager::Instance().GetShader("MissingShader"), 0, 1, &each});
    mesh.Draw(recorder);
    EXPECT_THAT(recorder.seen, testing::ElementsAre(&extra[0], &extra[1]));
}

TEST_F(Models, ACameraRidesItsBoneToTheEndAndCanStartAgain) {
    DialogCameraController camera("puppet.snw", "bjRightHand", "slide.snw");
    camera.Update(1);
    EXPECT_THAT(camera.GetTransform().GetTranslation(), IsNear(Vector3(3, 1, 0)));
    EXPECT_FALSE(camera.IsFinished());
    camera.Update(1);
    EXPECT_TRUE(camera.IsFinished());

    camera.Restart();
    camera.Update(0);
    EXPECT_THAT(camera.GetTransform().GetTranslation(), IsNear(Vector3(1, 1, 0)));
}

TEST(SinewConversions, BothLibrariesMoveAPointAlike) {
    const Transform placement({1, 2, 3}, Quaternion(Vector3(1, 2, 2) / 3, 0.7f), {2, 3, 4});
    sinew::sinew_transform converted;
    EngineTransformToSinew(placement, converted);

    const Vector3 point(5, -6, 7), expected = placement.ApplyToPoint(point);
    EXPECT_THAT(SinewTransformToMatrix(converted).TransformPoint(point), IsNear(expected));
    EXPECT_THAT(SinewTransformToEngine(converted).ApplyToPoint(point), IsNear(expected));
}

TEST(SinewConversions, AnEngineTransformReachesSinewWithEveryPartFlaggedAndItsScaleOnTheDiagonal) {
    for (const Transform& transform : {Transform(), Transform({0, 0.5f, 0}, Quaternion(), {1, 2, 3})}) {
        sinew::sinew_transform converted;
        EngineTransformToSinew(transform, converted);
        EXPECT_EQ(converted.Flags, sinew::HasPosition | sinew::HasOrientation | sinew::HasScaleShear);
        const Vector3& scale = transform.GetScale();
        EXPECT_THAT(converted.ScaleShear, testing::ElementsAre(scale.x, 0, 0, 0, scale.y, 0, 0, 0, scale.z));
    }
}

// A member that no shader reads is carried along as unused, whether its name is known or not: taken for a position,
// an unknown one would stand in front of the real position.
TEST(SinewConversions, VertexBuffersWidenHalvesAndCarryWhatNoShaderReadsAsUnused) {
    namespace member = sinew::member;
    constexpr SinewLayout kLayout[] = {member::Real32("Mystery"),         member::Real32("Position", 3),
                                       member::UInt8("BoneIndices", 4),   member::Real16("TextureCoordinates0", 2),
                                       member::UInt8("SpecularColor", 3), member::End()};
    struct [[gnu::packed]] {
        float mystery, position[3];
        uint8_t bones[4];
        uint16_t uv[2];
        uint8_t specular[3];  // A size that no one copy of a whole number type covers.
    } vertices[] = {{9, {1, 2, 3}, {}, {0x3C00, 0x3800}, {7, 8, 9}}, {-9, {4, 5, 6}, {}, {0x4000, 0xBC00}, {4, 5, 6}}};
    static_assert(sizeof vertices[0] == 27);
    sinew::sinew_vertex_data data{};
    data.Vertices = {kLayout, 2, vertices};

    const Ref<VertexBuffer> buffer = CreateVertexBufferFromSinew(data, false);
    constexpr VertexElement kUnusedFloat{VertexUsage::Unused, ComponentType::Float, 1};
    constexpr VertexElement kUnusedBytes{VertexUsage::Unused, ComponentType::UInt8, 3};
    ASSERT_EQ(buffer->GetFormat(), (VertexFormat{kUnusedFloat, kPositionElement, kTexCoord0Element, kUnusedBytes}));
    ASSERT_EQ(buffer->GetStride(), 27);
    struct {
        float values[6];
        uint8_t specular[3];
    } converted[2];
    for (int v = 0; v < 2; ++v) std::memcpy(&converted[v], buffer->GetData().data() + 27 * v, 27);
    EXPECT_THAT(converted[0].values, testing::ElementsAre(9, 1, 2, 3, 1, 0.5f));
    EXPECT_THAT(converted[0].specular, testing::ElementsAre(7, 8, 9));
    EXPECT_THAT(converted[1].values, testing::ElementsAre(-9, 4, 5, 6, 2, -1));
    EXPECT_THAT(converted[1].specular, testing::ElementsAre(4, 5, 6));
}

// A member that is no number has no engine element, yet its bytes still lie between those of its neighbours.
TEST(SinewConversions, AVertexMemberThatIsNoNumberGetsNoElementButKeepsItsPlace) {
    namespace member = sinew::member;
    constexpr SinewLayout kLayout[] = {member::Real32("Position", 3), member::String("Label"),
                                       member::Real32("TextureCoordinates0", 2), member::End()};
    struct [[gnu::packed]] {
        float position[3];
        const char* label;
        float uv[2];
    } vertices[] = {{{1, 2, 3}, "a", {4, 5}}, {{6, 7, 8}, "b", {9, 10}}};
    sinew::sinew_vertex_data data{};
    data.Vertices = {kLayout, 2, vertices};

    const Ref<VertexBuffer> buffer = CreateVertexBufferFromSinew(data, false);
    ASSERT_EQ(buffer->GetFormat(), (VertexFormat{kPositionElement, kTexCoord0Element}));
    float converted[2][5];
    std::memcpy(converted, buffer->GetData().data(), sizeof converted);
    EXPECT_THAT(converted[0], testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(converted[1], testing::ElementsAre(6, 7, 8, 9, 10));
}

// A buffer that is rewritten every frame has both its device buffers filled, and the first is the current one.
TEST(SinewConversions, ADynamicVertexBufferFillsBothDeviceBuffersAndStartsOnTheFirst) {
    namespace member = sinew::member;
    constexpr SinewLayout kLayout[] = {member::Real32("Position", 3), member::End()};
    float vertices[2][3] = {{1, 2, 3}, {4, 5, 6}};
    sinew::sinew_vertex_data data{};
    data.Vertices = {kLayout, 2, vertices};

    const Ref<VertexBuffer> buffer = CreateVertexBufferFromSinew(data, true);
    const platform::GpuBuffer* const current = &buffer->Gpu();
    EXPECT_EQ(std::memcmp(buffer->GetData().data(), vertices, sizeof vertices), 0);
    buffer->SwapBuffers();
    EXPECT_LT(current, &buffer->Gpu());  // The two lie in order.
    EXPECT_EQ(std::memcmp(buffer->GetData().data(), vertices, sizeof vertices), 0);
}

TEST(SinewConversions, IndexBuffersHoldTheMeshsIndicesAndMayBeEmpty) {
    int32_t wide[] = {0, 70000, 2};
    uint16_t narrow[] = {3, 4, 5};
    sinew::sinew_tri_topology empty{}, withWide{}, withNarrow{};
    withWide.Indices = {3, wide};
    withNarrow.Indices16 = {3, narrow};
    const struct {
        sinew::sinew_tri_topology* topology;
        int bytesPerIndex;
        std::vector<uint32_t> indices;
    } cases[] = {{nullptr, 2, {}}, {&empty, 2, {}}, {&withWide, 4, {0, 70000, 2}}, {&withNarrow, 2, {3, 4, 5}}};
    for (const auto& [topology, bytesPerIndex, indices] : cases) {
        SCOPED_TRACE(indices.size());
        sinew::sinew_mesh mesh{};
        mesh.PrimaryTopology = topology;
        sinew::LogCapture log;
        const Ref<IndexBuffer> buffer = CreateIndexBufferFromSinewMesh(mesh);
        ASSERT_TRUE(buffer);
        EXPECT_THAT(log.messages, testing::IsEmpty());
        ASSERT_EQ(buffer->GetIndexCount(), static_cast<int>(indices.size()));
        ASSERT_EQ(buffer->GetBytesPerIndex(), bytesPerIndex);
        for (size_t i = 0; i < indices.size(); ++i) {
            uint32_t index = 0;
            std::memcpy(&index, buffer->GetData().data() + i * bytesPerIndex, bytesPerIndex);
            EXPECT_EQ(index, indices[i]) << i;
        }
    }
}

TEST(SinewConversions, LayoutsAreMeasuredByTheirMembersAndComeBackFromEngineFormats) {
    namespace member = sinew::member;
    constexpr SinewLayout kLayout[] = {member::Real16("TextureCoordinates0", 2), member::Real32("Position", 3),
                                       member::UInt8("DiffuseColor1", 4), member::End()};
    EXPECT_EQ(GetSinewVertexSize(kLayout), 20);
    for (const auto& [name, offset] : {std::pair{"Position", 4}, {"DiffuseColor1", 16}, {"Normal", 0}})
        EXPECT_EQ(GetSinewMemberOffset(kLayout, name), offset) << name;

    VertexFormat format;
    AddSinewLayoutToVertexFormat(format, kLayout);
    const std::vector<SinewLayout> back = VertexFormatToSinewLayout(format);
    ASSERT_EQ(back.size(), 4u);
    const std::tuple<sinew::MemberType, std::string, int> expected[] = {
        {sinew::MemberType::Real32Member, "TextureCoordinates0", 2},  // The engine holds halves as floats.
        {sinew::MemberType::Real32Member, "Position", 3},
        {sinew::MemberType::UInt8Member, "DiffuseColor1", 4},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(std::tuple(back[i].Type, std::string(back[i].Name.Get()), back[i].ArrayWidth), expected[i]) << i;
    }
    EXPECT_EQ(back.back().Type, sinew::MemberType::EndMember);

    // What the engine might one day hold that Sinew has no member for is no number to Sinew.
    const VertexFormat unknown{{VertexUsage::Position, ComponentType{99}, 3}};
    EXPECT_EQ(VertexFormatToSinewLayout(unknown)[0].Type, sinew::MemberType::EmptyReferenceMember);
}

}  // namespace
}  // namespace tavrolo
