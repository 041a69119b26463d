#pragma once

#include "game/stage/cameras/camera_stage_setup.h"
#include "game/stage/level/elements/general_game_element.h"
#include "game/stage/level/level.h"
#include "game/stage/level/level_show.h"
#include "game/stage/shaders/dynamic_lightmap.h"
#include "support/engine_test.h"

/// One white key light, and screens of a plain colour.
struct HouseLights final : tavrolo::LevelShow {
    orvandel::Object& GetLevelSettings() override { return settings; }
    void AddVideoWallChannel(orvandel::TexturedMaterial& screen) override;
    orvandel::Ref<orvandel::Texture> GetLevelLightmap() const override { return lightmap.GetTexture(); }
    orvandel::Ref<orvandel::Texture> GetAudienceLightmap() const override { return lightmap.GetTexture(); }

    orvandel::Object settings{"FxLevelSettings"};
    tavrolo::DynamicLightmap lightmap;
};

/// Draws a set with its props and its audience, under the house lights:
///
///     LoadBakedLevel("HS1");
///     Advance(2);
///     Shoot("hs1_crane", "Crane");
///     Shoot("hs1_front", {0, 1.5f, -8}, {0, 1, 0});
class LevelViewTest : public EngineTest {
protected:
    ~LevelViewTest() override;

    /// Also fails the test on a field of the cameras' cast that nothing reads.
    void LoadBakedLevel(const orvandel::String& name);

    /// The same in two steps, between which a test can write files that take the place of the baked ones.
    void StartGame(EngineOptions options);
    void LoadLevel(const orvandel::String& name);

    /// Moves the props, the audience and every camera.
    void Advance(float seconds);

    /// Both also save the picture.
    orvandel::Image Shoot(std::string_view name, std::string_view cameraName);
    orvandel::Image Shoot(std::string_view name, const orvandel::Vector3& eye, const orvandel::Vector3& target,
                          float fov = tavrolo::kDefaultFov);

    HouseLights lights;
    tavrolo::Level level{lights};
    tavrolo::Props props;
    tavrolo::CameraStageSetup director;
    orvandel::PerspectiveCamera camera;

private:
    orvandel::Image ShootFrom(std::string_view name, const orvandel::Transform& placement, float fov);
    void DrawScene();
};
