#include <map>

#include "engine/input/input_controller.h"
#include "game/services/rules/game_logic.h"
#include "game/stage/cameras/camera_manager.h"
#include "game/stage/cameras/camera_stage_setup.h"
#include "game/stage/characters/depth_bias_perspective_camera.h"
#include "game/stage/level/cast_fields.h"
#include "game/stage/level/splines/spline_element.h"
#include "game/stage/models/first_person_controller.h"
#include "support/sandbox.h"

namespace tavrolo {
namespace {

using Cameras = SandboxTest;

TEST_F(Cameras, LookInEveryDirectionWithoutRoll) {
    for (int i = 0; i < 27; ++i) {
        const Vector3 way(i % 3 - 1.0f, i / 3 % 3 - 1.0f, i / 9 - 1.0f);
        if (way == Vector3()) continue;
        const Quaternion rotation = LookRotation(way.Normalized());
        EXPECT_THAT(rotation.Rotate(kAxisZ), IsCloseTo(way.Normalized()));
        EXPECT_NEAR(rotation.Rotate(kAxisX).y, 0, 1e-5f);
        EXPECT_GT(rotation.Rotate(kAxisY).y, -1e-5f);
    }
}

/// Holds whatever actions a test sets, ahead of every other mapper.
class HeldActions : public InputMapper {
public:
    HeldActions() : InputMapper(1000) {}

    float GetValue(InputId id, int, int) const override {
        const auto held = values.find(id);
        return held != values.end() ? held->second : kNoValue;
    }

    void Set(std::string_view action, float value) { values[InputController::Instance().RegisterName(action)] = value; }

private:
    std::map<InputId, float> values;
};

TEST_F(Cameras, FirstPersonWalksLevelAndTurnsOnlyWhileFreeLookIsHeld) {
    auto owned = std::make_unique<HeldActions>();
    HeldActions& input = *owned;
    InputController::Instance().RegisterInputMapper("held", std::move(owned));
    input.Set("tavrolo/fp camera/move", 1);
    input.Set("tavrolo/fp camera/strafe", 0.5f);
    input.Set("tavrolo/fp camera/rotate x", 500);
    input.Set("tavrolo/fp camera/rotate y", 300);

    FirstPersonController walker;
    walker.speed = 2;
    walker.Update(0.5f);
    EXPECT_THAT(walker.GetViewDirection(), IsCloseTo(kAxisZ));
    EXPECT_THAT(walker.GetTransform().GetTranslation(), IsCloseTo({0.5f, 0, 1}));

    // Looking straight down, it only strafes.
    const Vector3 start = walker.GetTransform().GetTranslation();
    walker.SetOrientation(Quaternion(kAxisX, kHalfPi));
    ASSERT_NEAR(std::abs(walker.GetViewDirection().y), 1, 1e-5f);
    input.Set("tavrolo/fp camera/strafe", 0);
    walker.Update(0.5f);
    EXPECT_THAT(walker.GetTransform().GetTranslation(), IsCloseTo(start));

    // Turning round the world's up, a camera that looks down keeps looking down as much, and gains no roll.
    walker.SetOrientation(Quaternion(kAxisX, 0.5f));
    const Vector3 before = walker.GetViewDirection();
    input.Set("tavrolo/fp camera/move", 0);
    input.Set("tavrolo/fp camera/rotate y", 0);
    input.Set("tavrolo/exploration/freelook", 1);
    walker.Update(0.1f);
    const Vector3 after = walker.GetViewDirection();
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    const float turned =
        std::acos(Vector3(before.x, 0, before.z).Normalized().Dot(Vector3(after.x, 0, after.z).Normalized()));
    EXPECT_NEAR(turned, 1, 1e-3f);
    EXPECT_NEAR(walker.GetTransform().GetRotation().Rotate(kAxisX).y, 0, 1e-4f);
}

TEST_F(Cameras, ADepthBiasMovesTheNearPlaneOnceForEachUpdate) {
    for (const float bias : {0.0f, -0.01f}) {
        DepthBiasPerspectiveCamera biased;
        PerspectiveCamera plain;
        for (Camera* camera : {static_cast<Camera*>(&biased), static_cast<Camera*>(&plain)}) {
            camera->transform = Transform({1, 2, 3}, Quaternion(kAxisY, 0.3f));
        }
        biased.fov = plain.fov = 0.9f;
        biased.depthBias = bias;
        biased.Update(0);
        plain.nearPlane += bias;
        plain.Update(0);
        EXPECT_EQ(biased.GetProjection(), plain.GetProjection()) << bias;
        EXPECT_EQ(biased.GetView(), plain.GetView()) << bias;

        biased.Update(0);
        EXPECT_NEAR(biased.nearPlane, 0.2f + 2 * bias, 1e-6f);
    }
}

TEST_F(Cameras, ZoomEasesThroughItsKeys) {
    CameraElement camera;
    Fill(camera, {Group("Fov Settings", {Number("Fov Setting Count", 2), Number("Fov 0", 0.5), Number("Fov Time 0", 2),
                                         Number("Fov 1", 1), Number("Fov Time 1", 2)})});
    for (const auto& [time, fov] : {std::pair{1.0f, 0.6427f}, {2.5f, 0.5732f}, {3, 0.75f}, {9, 1}}) {
        camera.Restart(false);
        camera.Update(time);
        EXPECT_NEAR(camera.GetFov(), fov, 1e-4f) << time;
    }
}

TEST_F(Cameras, TravelAndAimAlongSplines) {
    SplineElement rail, aim;
    rail.SetName("rail");
    aim.SetName("aim");
    Fill(rail,
         {Group("EditableSpline", {Number("Control Point 0", {0, 0, 8}), Number("Control Point 1", {16, 0, 8})})});
    Fill(aim, {Group("EditableSpline", {Number("Control Point Count", 1), Number("Control Point 0", {8, 0, 0})})});

    const auto follow = [](const char* name) {
        return Group("SplineInterpolator", {Text("Spline Element Name", name)});
    };
    CameraElement camera;
    Fill(camera, {Number("Position Type", 1), Group("Position Spline", {follow("rail")}), Number("Target Type", 2),
                  Group("Target Spline", {follow("aim")})});
    camera.Update(0.5f);
    EXPECT_THAT(camera.transform.ApplyToPoint({}), IsCloseTo({2, 0, 2}, 0.05f));
    EXPECT_THAT(camera.transform.ApplyToPoint({0, 0, 2}), IsCloseTo({2, 0, 0}, 0.05f));

    // With nobody to aim at, and no rail any more, it stays as it is.
    GameLogic::Instance().SetGameMode(GameMode::MultiplayerCoop);
    Fill(camera, {Number("Position Type", 0), Number("Target Type", 1)});
    camera.Restart(true);
    camera.Update(0.25f);
    EXPECT_THAT(camera.transform.ApplyToPoint({0, 0, 2}), IsCloseTo({2, 0, 0}, 0.05f));
}

class Director : public SandboxTest {
protected:
    Director() {
        for (size_t i = 0; i < std::size(cameras); ++i) cameras[i].SetName(std::string(1, static_cast<char>('A' + i)));
    }

    static FieldNode List(const String& name, std::initializer_list<const char*> items) {
        FieldNode list = FieldNode::Group(name, {FieldNode::Numbers(name + "_count", {1.0 * items.size()})});
        int index = 0;
        for (const char* item : items)
            list.children.push_back(FieldNode::Text(name + "_" + std::to_string(index++), item));
        return list;
    }

    /// One letter for each second.
    std::string Film(int seconds) {
        std::string film;
        for (; seconds > 0; --seconds) {
            setup.Update(1);
            film += setup.HasCurrentCamera() ? setup.GetCurrentCamera()->GetName() : "-";
        }
        return film;
    }

    CameraElement cameras[4];
    CameraStageSetup setup;
};

TEST_F(Director, ScriptsRunOnceAndHoldTheirLastCamera) {
    Fill(setup, {Group("Intro Camera Setup", {Number("Intro Cams Count", 2), Text("Intro 0 Cam", "B"),
                                              Number("Intro 0 Time", 2), Text("Intro 1 Cam", "C")}),
                 Group("Outro Camera Setup", {Number("Outro Cams Count", 0), Text("Outro 0 Cam", "D")})});
    EXPECT_EQ(setup.GetIntroDuration(), 7);
    EXPECT_EQ(setup.GetOutroDuration(), 5);

    setup.StartIntro();
    EXPECT_EQ(Film(9), "BBCCCCCCC");
    setup.StartOutro();
    EXPECT_EQ(Film(2), "DD");
}

TEST_F(Director, CutsFollowThePerformance) {
    Fill(setup, {List("Good Random Cameras", {"A", "B"}), List("Bad Random Cameras", {"C", "C"}),
                 Group("Good Cam Timings", {Number("Good Cam Timing Count", 1), Number("Timing Good 0 Minimum Time", 1),
                                            Number("Timing Good 0 Maximum Time", 2)}),
                 Group("Bad Cam Timings", {Number("Bad Cam Timing Count", 3), Number("Timing Bad 0 Maximum Time", 1),
                                           Text("Timing Bad 1 CamName", "D"), Number("Timing Bad 1 Maximum Time", 3),
                                           Number("Timing Bad 2 Maximum Time", 1)})});
    setup.SetPerformance(0.5f);
    setup.StartRandom();
    EXPECT_THAT(Film(11), testing::AnyOf("ABBAABBAABB", "BAABBAABBAA"));
    setup.SetPerformance(0.4999f);
    EXPECT_EQ(Film(6), "DDDCCD");
}

TEST_F(Director, CutRestartsTheCameraAndAMissingOneLeavesTheDefault) {
    Fill(cameras[0], {Group("Fov Settings", {Number("Fov Setting Count", 2), Number("Fov 0", 0.5),
                                             Number("Fov Time 0", 1), Number("Fov 1", 1)})});
    cameras[0].Update(9);
    Fill(setup, {List("Good Random Cameras", {"A"}), List("Bad Random Cameras", {"gone"})});
    EXPECT_EQ(Film(1), "-");

    setup.StartRandom();
    EXPECT_EQ(Film(1), "A");
    EXPECT_NEAR(setup.GetFov(), 0.5f, 1e-5f);

    CameraElement(cameras[0]).SetName("gone");
    setup.SetPerformance(0);
    setup.StartRandom();
    EXPECT_FALSE(setup.HasCurrentCamera());
    EXPECT_EQ(setup.GetFov(), kDefaultFov);
}

}  // namespace
}  // namespace tavrolo
