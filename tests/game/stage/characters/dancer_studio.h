#pragma once

#include "game/stage/characters/character_manager.h"
#include "game/stage/characters/customization_manager.h"
#include "game/stage/shaders/dynamic_lightmap.h"
#include "support/engine_test.h"

/// Draws dancers on a bare floor, through the same passes as a dance:
///
///     Open();
///     Character& dancer = AddDancer(options);
///     dancer.LoadMenuAnimation();
///     dancer.PlayAnimation(CharacterAnimation::MenuLoop);
///     Advance(1.5f);
///     Shoot("dancer");
class DancerStudio : public EngineTest {
protected:
    static constexpr orvandel::Color32 kBackdrop{17, 27, 54};

    ~DancerStudio() override;

    /// With the game's own wardrobe. `Open` is the other two, between which a test can put files of its own.
    void Open(const EngineOptions& options = {});
    void StartGame(EngineOptions options = {});
    void SetUpStage();

    /// Dressed, and facing the camera.
    tavrolo::Character& AddDancer(const tavrolo::CustomizationOptions& options, const orvandel::Vector3& position = {},
                                  bool mirrored = false);

    void Advance(float seconds);

    /// Both also save the picture. The second shows only what would glow.
    orvandel::Image Shoot(std::string_view name);
    orvandel::Image ShootGlow(std::string_view name);

    orvandel::PerspectiveCamera camera;
    tavrolo::DynamicLightmap lightmap;

private:
    void DrawScene();
};
