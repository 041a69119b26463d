#include "game/tools/teststates/render_test_state.h"

#include <gtest/gtest.h>

#include "engine/render/cameras/camera.h"

namespace tavrolo {
namespace {

using Description = MaterialShaderAssembly::Description;

Description WithMaps(std::initializer_list<std::pair<const char*, const char*>> maps) {
    Description description;
    for (const auto& [usage, file] : maps) description.parameters.push_back({"Texture", usage, Variant(String(file))});
    return description;
}

TEST(RenderTestMaterials, MapsAreFoundByUsagePrefixAndKeptAsTga) {
    struct Case {
        Description description;
        const char* color;
        const char* normal;
    };
    const Case cases[] = {
        {WithMaps({{"diffusemap", "Top.TIMG"}}), "dir/Top.tga", "dir/Statue_NRM.tga"},
        {WithMaps({{"colorMap2", "a.tga"}, {"bumpiness", "b.timg"}}), "dir/a.tga", "dir/b.tga"},
        {WithMaps({{"normalmap", "n.timg"}, {"lightmap", "l.tga"}}), "dir/Girl_yellow_jumper.tga", "dir/n.tga"},
        {WithMaps({}), "dir/Girl_yellow_jumper.tga", "dir/Statue_NRM.tga"},
    };
    for (const Case& c : cases) {
        const RenderTestState::Maps maps = RenderTestState::ChooseMaps(c.description, "dir/");
        EXPECT_EQ(maps.color, c.color);
        EXPECT_EQ(maps.normal, c.normal);
    }
}

TEST(RenderTestMaterials, RecordsOfAnotherKindAreIgnored) {
    Description description = WithMaps({{"diffusemap", "a.tga"}});
    description.parameters.push_back({"Colour", "diffusemap", Variant(String("b.tga"))});
    EXPECT_EQ(RenderTestState::ChooseMaps(description, "").color, "a.tga");
}

TEST(RenderTestDepth, SpansTheBoxDiagonalAroundItsCentreAndNeverGoesNegative) {
    const BoundingBox box({-0.3f, -0.4f, 2}, {0.3f, 0.4f, 2});  // A diagonal of 1.
    EXPECT_EQ(RenderTestState::DepthRange(box, Matrix4x4()), Vector2(1, 3));
    // Behind the camera by more than the diagonal: nothing of it is in front.
    const BoundingBox behind({-0.3f, -0.4f, -2}, {0.3f, 0.4f, -2});
    EXPECT_EQ(RenderTestState::DepthRange(behind, Matrix4x4()), Vector2(0, 0));
    EXPECT_EQ(RenderTestState::DepthRange(BoundingBox(), Matrix4x4()), Vector2(0, 0));
}

TEST(RenderTestDepth, IsMeasuredAlongTheCamerasSight) {
    struct Case {
        Transform camera;
        Vector2 range;
    };
    // A box of diagonal 1 round the origin; the camera starts half a metre in front of it, looking along +z.
    const BoundingBox box({-0.3f, -0.4f, 0}, {0.3f, 0.4f, 0});
    const Quaternion turned(kAxisY, kPi);
    const Case cases[] = {
        {Transform({0, 0, -0.5f}), {0, 1.5f}},
        {Transform({0, 0, -3}), {2, 4}},
        {Transform({2, 1, -3}), {2, 4}},
        {Transform({0, 0, 3}, turned), {2, 4}},
        // Looking away, with the box behind by less than its diagonal and then by more.
        {Transform({0, 0, -0.5f}, turned), {0, 0.5f}},
        {Transform({0, 0, -3}, turned), {0, 0}},
    };
    for (const Case& c : cases) {
        PerspectiveCamera camera;
        camera.transform = c.camera;
        camera.Update(0);
        const Vector2 range = RenderTestState::DepthRange(box, camera.GetView());
        EXPECT_NEAR(range.x, c.range.x, 1e-5f) << c.camera.GetTranslation().z;
        EXPECT_NEAR(range.y, c.range.y, 1e-5f) << c.camera.GetTranslation().z;
    }
}

}  // namespace
}  // namespace tavrolo
