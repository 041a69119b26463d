#include "sinew/file/basis_conversion.h"

#include <gmock/gmock.h>

#include "sinew/log_capture.h"
#include "sinew/playback/playback_fixture.h"

namespace sinew {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

struct Vertex {
    float position[3];
    float normal[3];
};

/// A tool's centimetres with z up, and what the game wants: metres with y up, and x mirrored.
struct BasisConversionTest : PlaybackFixture {
    BasisConversionTest() {
        for (int i = 0; i < kVertices; ++i) {
            vertices[i] = {{float(i), 10.f * float(i % 3), -4.f + float(i)}, {0, 0, 1}};
        }
        Animate({{"root", Constant({30, -20, 5}), Constant(Turn(1, 2, 3, 0.7))},
                 {"mid", nullptr, Constant(Turn(0, 1, 1, -0.4))},
                 {"tip", Constant({0, 150, 20}), Constant(Turn(1, 0, 0, 1.2))}});
        Play();
    }

    /// Each vertex rigidly on one bone, posed by the animation halfway through.
    std::vector<float> Skinned() {
        SetModelClock(*instance, 0.5f);
        SampleModelAnimations(*instance, 0, 3, *local);
        BuildWorldPose(skeleton, 0, 3, *local, nullptr, *world);
        std::vector<float> skinned;
        for (int i = 0; i < kVertices; ++i) {
            float moved[3];
            TransformPoint4x4(moved, vertices[i].position, 1, world->Composite(i % 3));
            skinned.insert(skinned.end(), moved, moved + 3);
        }
        return skinned;
    }

    /// Bindings keep what they found constant, so the animation starts afresh after a change.
    void Replay() {
        FreeControl(ControlsBegin());
        FlushAllBindingsForAnimation(&animation);
        Play();
    }

    bool Convert(uint32_t flags) {
        const float origin[3] = {}, right[3] = {-1, 0, 0}, up[3] = {0, 1, 0}, back[3] = {0, 0, 1};
        if (!ComputeBasisConversion(file, 1, origin, right, up, back, affine, linear, inverse)) return false;
        TransformFile(file, affine, linear, inverse, 1e-4f, 1e-4f, flags);
        return true;
    }

    static constexpr int kVertices = 6;
    Vertex vertices[kVertices];
    int32_t indices[6] = {0, 1, 2, 3, 4, 5};
    sinew_vertex_data vertexData = {{layout::PN, kVertices, vertices}, {}, {}};
    sinew_tri_topology topology = {{}, {6, indices}};
    sinew_bone_binding box = {"mid", {0, 0, 0}, {100, 200, 300}, {}};
    sinew_mesh mesh = {"skin", &vertexData, {}, &topology, {}, {1, &box}};
    sinew_art_tool_info tool = {"modeller", 1, 0, 8, 100, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    Ptr<sinew_skeleton> skeletons[1] = {&skeleton};
    Ptr<sinew_mesh> meshes[1] = {&mesh};
    Ptr<sinew_model> models[1] = {&model};
    Ptr<sinew_animation> animations[1] = {&animation};
    sinew_file_info file = {&tool, {}, {}, {1, skeletons}, {}, {}, {1, meshes}, {1, models}, {}, {1, animations}};
    float affine[3], linear[9], inverse[9];
};

TEST_F(BasisConversionTest, SkinningAfterAChangeOfBasisEqualsChangingTheSkinnedResult) {
    const std::vector<float> before = Skinned();
    ASSERT_TRUE(Convert(RenormalizeNormals));
    // x' = -x / 100, y' = z / 100, z' = -y / 100.
    EXPECT_THAT(std::vector(linear, linear + 9), ElementsAre(-0.01f, 0, 0, 0, 0, 0.01f, 0, -0.01f, 0));
    EXPECT_THAT(std::vector(affine, affine + 3), ElementsAre(0, 0, 0));
    Replay();

    std::vector<float> expected;
    for (int i = 0; i < kVertices; ++i) {
        const float* p = &before[3 * i];
        expected.insert(expected.end(), {-p[0] / 100, p[2] / 100, -p[1] / 100});
    }
    EXPECT_THAT(Skinned(), testing::Pointwise(testing::FloatNear(1e-5f), expected));
    EXPECT_THAT(std::vector(vertices[0].normal, vertices[0].normal + 3), ElementsAre(0, 1, 0));
    EXPECT_THAT(std::vector(box.OBBMin, box.OBBMin + 3), IsNear({-1, 0, -2}));
    EXPECT_THAT(std::vector(box.OBBMax, box.OBBMax + 3), IsNear({0, 3, 0}));
}

TEST_F(BasisConversionTest, AMirroringChangeReversesTheWindingOnlyWhenAsked) {
    ASSERT_TRUE(Convert(0));
    EXPECT_THAT(indices, ElementsAre(0, 1, 2, 3, 4, 5));
    // A model takes its meshes along.
    sinew_model_mesh_binding binding = {&mesh};
    model.MeshBindings = {1, &binding};
    TransformModel(model, affine, linear, inverse, 1e-4f, 1e-4f, ReorderTriangleIndices);
    EXPECT_THAT(indices, testing::Not(ElementsAre(0, 1, 2, 3, 4, 5)));
    // The same triangles, the other way round.
    EXPECT_THAT(std::vector(indices, indices + 3),
                testing::AnyOf(ElementsAre(0, 2, 1), ElementsAre(2, 1, 0), ElementsAre(1, 0, 2)));
}

TEST_F(BasisConversionTest, TheSameBasisChangesNothing) {
    tool.UnitsPerMeter = 1;
    const float origin[3] = {}, right[3] = {1, 0, 0}, up[3] = {0, 0, 1}, back[3] = {0, -1, 0};
    ASSERT_TRUE(ComputeBasisConversion(file, 1, origin, right, up, back, affine, linear, inverse));
    EXPECT_THAT(std::vector(linear, linear + 9), ElementsAreArray(kIdentity3x3));
    EXPECT_THAT(std::vector(inverse, inverse + 9), ElementsAreArray(kIdentity3x3));
    const std::vector<float> before = Skinned();
    TransformFile(file, affine, linear, inverse, 1e-4f, 1e-4f, RenormalizeNormals | ReorderTriangleIndices);
    Replay();
    EXPECT_THAT(Skinned(), testing::Pointwise(testing::FloatNear(1e-5f), before));
    EXPECT_THAT(indices, ElementsAre(0, 1, 2, 3, 4, 5));
}

TEST_F(BasisConversionTest, AFileWithoutAUsableBasisIsRefused) {
    const float origin[3] = {}, right[3] = {1, 0, 0}, up[3] = {0, 1, 0}, back[3] = {0, 0, 1};
    for (const float units : {0.f, INFINITY, NAN}) {
        tool.UnitsPerMeter = units;
        EXPECT_FALSE(ComputeBasisConversion(file, 1, origin, right, up, back, affine, linear, inverse)) << units;
        log.Expect("UnitsPerMeter");
    }
    tool.UnitsPerMeter = 1;
    EXPECT_FALSE(ComputeBasisConversion(file, 1, origin, right, right, back, affine, linear, inverse));
    log.Expect("invertible");
    file.ArtToolInfo = nullptr;
    EXPECT_FALSE(ComputeBasisConversion(file, 1, origin, right, up, back, affine, linear, inverse));
    log.Expect("FileInfo.ArtToolInfo is not allowed to be NULL");
}

}  // namespace
}  // namespace sinew
