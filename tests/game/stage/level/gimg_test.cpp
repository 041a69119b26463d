#include <cstring>

#include <gmock/gmock.h>

#include "engine/render/cameras/camera.h"
#include "engine/render/render_engine.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/level/draw_recorder.h"
#include "game/stage/level/gimg/gimg_importer.h"
#include "game/stage/level/gimg_file.h"
#include "support/engine_test.h"

namespace tavrolo {
namespace {

using testing::ElementsAre;

class Gimg : public EngineTest {
protected:
    Gimg() { StartEngine({.graphics = false}); }

    GimgModels models;
};

TEST_F(Gimg, FileCutAtAnyLengthIsRefused) {
    const std::vector<uint8_t> bytes = GimgFile({{.interleaved = false}, {.name = "Floor"}});
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + length);
        ASSERT_FALSE(GimgImporter::Read(cut, models)) << length;
    }
    ASSERT_TRUE(GimgImporter::Read(bytes, models));
    ASSERT_EQ(models.size(), 2u);
    EXPECT_FALSE(models[0]->meshes[0].vertexBuffer);
    EXPECT_EQ(models[1]->GetName(), "Floor");
    EXPECT_EQ(models[1]->meshes[0].vertexBuffer->GetStride(), 16);
    EXPECT_EQ(models[1]->boundingBox, BoundingBox({-1, -1, 5}, {1, 1, 5}));
}

TEST_F(Gimg, FileThatWouldDrawOutOfBoundsIsRefused) {
    const GimgSquare damaged[] = {
        {.name = "material", .materialOffset = 1},
        {.name = "no such primitive", .primitiveType = 7},
        {.name = "strip too long", .primitiveType = 5, .primitiveCount = 5},
        {.name = "list too long", .primitiveCount = 3},
        {.name = "count wraps", .primitiveCount = 0x55555556},
        {.name = "byte indices", .indexType = 1},
        {.name = "vertex", .indices = {0, 1, 2, 2, 1, 4}},
    };
    for (const GimgSquare& square : damaged)
        EXPECT_FALSE(GimgImporter::Read(GimgFile({square}), models)) << square.name;

    std::vector<uint8_t> foreign = GimgFile({});
    EXPECT_TRUE(GimgImporter::Read(foreign, models));
    ++foreign[0];
    WriteFile("foreign.gimg", foreign);
    EXPECT_FALSE(GimgModelGroup().Load("foreign.gimg"));
    EXPECT_THAT(TakeReports(), testing::HasSubstr("foreign.gimg"));
}

TEST_F(Gimg, SignedShortIndicesAreWidened) {
    ASSERT_TRUE(GimgImporter::Read(GimgFile({{.indexType = 4}, {.indexType = 5}}), models));
    for (const auto& model : models) {
        uint32_t indices[6];
        const auto bytes = model->meshes[0].subMeshes[0].indexBuffer->GetData();
        ASSERT_EQ(bytes.size(), sizeof indices);
        std::memcpy(indices, bytes.data(), sizeof indices);
        EXPECT_THAT(indices, ElementsAre(0, 1, 2, 2, 1, 3));
    }
}

TEST_F(Gimg, VisiblePartsAreDrawnByKindAndDistance) {
    WriteFile("set.gimg", GimgFile({
                              {"leaves", {0, 0, 2}, "", "MB_AlphaTest"},
                              {"near glass", {0, 0, 3}, "", "MB-transparent"},
                              {"far", {0, 0, 9}, "", "mb-transparent"},
                              {"far glass", {0, 0, 8}, "", "MB-transparent"},
                              {"behind", {0, 0, -9}},
                              {"aside", {30, 0, 5}},
                              {"near", {2, 0, 4}},
                          }));
    const ScopedMaterialCallback named([](const auto& request, Ref<ShaderMaterial>& material, Ref<Shader>& shader) {
        material = MakeRef<ShaderMaterial>(request.materialName);
        shader = ShaderManager::Instance().GetShader("ColorShader");
        return true;
    });
    GimgModelGroup group("set.gimg");
    DrawRecorder renderer;
    const PerspectiveCamera camera;
    const ScopedCamera scene(camera);

    group.Submit();
    group.Submit();
    GimgDrawList::Instance().Draw(GimgDrawList::Pass::Solid);
    GimgDrawList::Instance().Draw(GimgDrawList::Pass::Transparent);
    EXPECT_THAT(renderer.materials,
                ElementsAre("near", "far", "leaves cut", "far glass blended", "near glass blended"));
}

}  // namespace
}  // namespace tavrolo
