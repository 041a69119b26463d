#include "baker/snw/snw_writer.h"

#include <cmath>
#include <functional>
#include <string_view>

#include <gmock/gmock.h>

#include "baker/rig/rig.h"
#include "baker/snw/played_file.h"
#include "sinew/sinew.h"

namespace baker {
namespace {

using namespace sinew;

class SnwWriter : public testing::Test {
protected:
    SnwWriter() {
        const Skeleton rig = LoadRig(job, "female").value();
        hand = rig.Find("bjRightHand");

        Mesh mesh = {"sleeve", std::vector<MeshVertex>(3), {{{0, 1, 2}}}, {{"cloth", {{"color", "cloth.tga"}}}}};
        for (int i = 0; i < 3; ++i) {
            mesh.vertices[i].position = {0.5f, 1, 0.1f * static_cast<float>(i)};
            mesh.vertices[i].normal = orvandel::kAxisY;
            mesh.vertices[i].influences = {{{hand, 0.5f}, {hand - 1, 0.5f}}};
        }

        Clip clip = {.name = "wave", .skeleton = rig, .frames = std::vector<Pose>(121, rig.RestPose())};
        for (int frame = 0; frame <= 120; ++frame) {
            const float swing = std::sin(static_cast<float>(frame) * 3.14159265f / 30);
            clip.frames[frame][rig.Find("bjCOG")].position.x = 0.2f * swing;
            clip.frames[frame][rig.Find("bjChest")].orientation = {orvandel::kAxisY, 0.4f * swing};
            clip.frames[frame][rig.Find("bjRightUpperArm")].orientation = {orvandel::kAxisZ, swing};
        }
        scene = {{{rig, {mesh}}}, {clip}};
    }

    OwnedFile Load() {
        const std::string bytes = EncodeSnw(job, scene, {});
        return OwnedFile(ReadEntireFileFromMemory(static_cast<int32_t>(bytes.size()), bytes.data()));
    }

    Content content{KESTRAVA_CONTENT};
    Job job{content, "test"};
    Scene scene;
    int hand = 0;
};

TEST_F(SnwWriter, BoneBoxesLieInTheBonesOwnSpace) {
    const OwnedFile file = Load();
    const sinew_mesh& mesh = *GetFileInfo(file.get())->Meshes[0];
    const Skeleton& rig = scene.models[0].skeleton;

    ASSERT_EQ(mesh.BoneBindings.Count, 2);
    EXPECT_STREQ(mesh.BoneBindings[0].BoneName, "bjRightHand");
    EXPECT_NEAR(mesh.BoneBindings[0].OBBMax[2], 0.2f - rig.ToWorld(rig.RestPose())[hand].position.z, 1e-6f);
    EXPECT_STREQ(GetMaterialTextureByUsage(mesh.MaterialBindings[0].Material, "color")->FromFileName, "cloth.tga");
}

TEST_F(SnwWriter, APlayedHandStaysWithinTwoMillimetresOfItsSource) {
    for (const bool loops : {false, true}) {
        Clip& clip = scene.clips[0];
        clip.loops = loops;
        PlayedFile played(EncodeSnw(job, scene, {}));

        for (int frame = 0; frame < 120; ++frame) {
            const Vector3 expected = clip.skeleton.ToWorld(clip.frames[frame])[hand].position;
            const Vector3 position = played.PositionAt(hand, static_cast<float>(frame) * clip.secondsPerFrame);
            EXPECT_LT((position - expected).Length(), 0.002f) << frame;
        }
    }
}

/// Half a radian each way, twice a second, keyed thirty times a second: too quick for spans that must hold three
/// keys, yet still stored in the small format and played within the tolerance.
TEST_F(SnwWriter, AQuickTurnIsStoredSmallAndPlayedClose) {
    Clip& clip = scene.clips[0];
    clip.secondsPerFrame = 1.0f / 30;
    const int arm = clip.skeleton.Find("bjRightUpperArm");
    for (int frame = 0; frame <= 120; ++frame) {
        const float angle = 0.5f * std::sin(static_cast<float>(frame) * 2 * 3.14159265f * 2 / 30);
        clip.frames[frame][arm].orientation = {Vector3{1, 0.3f, 0.2f}.Normalized(), angle};
    }
    for (const bool loops : {false, true}) {
        clip.loops = loops;
        PlayedFile played(EncodeSnw(job, scene, {}));
        for (const sinew_transform_track& track : played.Animation().TrackGroups[0]->TransformTracks) {
            if (std::string_view(track.Name) == "bjRightUpperArm") {
                EXPECT_FALSE(CurveIsTypeDaK32fC32f(track.OrientationCurve));
            }
        }
        for (int frame = 0; frame < 120; ++frame) {
            const Vector3 expected = clip.skeleton.ToWorld(clip.frames[frame])[hand].position;
            const Vector3 position = played.PositionAt(hand, static_cast<float>(frame) * clip.secondsPerFrame);
            EXPECT_LT((position - expected).Length(), 0.002f) << frame;
        }
    }
}

TEST_F(SnwWriter, RefusesWhatWouldNotPlay) {
    const std::pair<std::function<void(Scene&)>, const char*> cases[] = {
        {[](Scene& s) { s.clips[0].frames[5][0].position.x = 1; }, "moves the root"},
        {[](Scene& s) { s.clips[0].loops = true, s.clips[0].frames.pop_back(); }, "does not end as it begins"},
        {[](Scene& s) { s.models[0].meshes[0].vertices[1].influences[0].bone = 99; }, "names no bone"},
        {[](Scene& s) { s.models[0].meshes[0].materials[0].maps[0].usage = "Color"; }, "usage Color"},
    };
    for (const auto& [spoil, message] : cases) {
        Scene spoiled = scene;
        spoil(spoiled);
        EXPECT_EQ(EncodeSnw(job, spoiled, {}), "");
        EXPECT_THAT(job.Errors().back(), testing::HasSubstr(message));
    }
}

}  // namespace
}  // namespace baker
