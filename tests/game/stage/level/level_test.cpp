#include "engine/data/cast/cast_tree.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/services/rules/game_logic.h"
#include "game/stage/cameras/camera_manager.h"
#include "game/stage/level/cast_fields.h"
#include "game/stage/level/gimg_file.h"
#include "game/stage/level/level_view.h"

namespace tavrolo {
namespace {

class Levels : public LevelViewTest {
protected:
    void WriteLevel(const std::vector<GimgSquare>& squares) {
        WriteFile("dvdpc/pc/levels/club/meshes/club.gimg", GimgFile(squares));
        const std::pair<std::string, Color32> pictures[] = {
            {"red", Color32::kRed},
            {"blue", Color32::kBlue.WithAlpha(128)},
            {"green", Color32::kGreen.WithAlpha(128)},
            {"bakedtlmmesh_lm", Color32::kWhite},
        };
        for (const auto& [name, color] : pictures) {
            WriteImage("dvdpc/common/levels/club/textures/" + name + ".tga", SolidImage(2, 2, color));
        }
    }
};

TEST_F(Levels, EndOfAModelsNameChoosesItsShader) {
    struct Case {
        const char *name, *lightmap, *shader, *material;
    };
    const Case cases[] = {
        {"aCT", "", "TextureColorShader", "TextureColorShaderMaterial"},
        {"aTLT", "red.tga", "TextureLightmapShader", "TextureLightmapShaderMaterial"},
        {"bakedTLM", "", "TextureLightmapShader", "TextureLightmapShaderMaterial"},
        {"aTLM", "", "TextureShader", "TextureShaderMaterial"},
        {"aTLMD", "red.tga", "TLMD_Shader", "LevelShaderMaterial"},
        {"aTLMD", "lost.tga", "TextureShader", "TextureShaderMaterial"},
        {"aTLMDS", "red.tga", "TLMDS_Shader", "LevelShaderMaterial"},
        {"aCTD", "", "CTD_Shader", "LevelShaderMaterial"},
        {"aCTDS", "", "CTDS_Shader", "LevelShaderMaterial"},
        {"aTR", "", "TR_Shader", "TR_ShaderMaterial"},
        {"aVW2", "", "VideoWallShader", "VideoWallShaderMaterial"},
        {"aVW", "", "TextureShader", "TextureShaderMaterial"},
        {"act", "red.tga", "TextureShader", "TextureShaderMaterial"},
        {"", "", "TextureShader", "TextureShaderMaterial"},
    };
    std::vector<GimgSquare> squares;
    for (const Case& c : cases) squares.push_back({.name = c.name, .lightmap = c.lightmap});
    StartGame({.graphics = false});
    WriteLevel(squares);
    LoadLevel("Club");
    level.SetLightmapTexture();

    for (size_t i = 0; i < std::size(cases); ++i) {
        const GimgSubMesh& part = level.GetMainGroup()->models[i]->meshes[0].subMeshes[0];
        EXPECT_EQ(part.shader, ShaderManager::Instance().GetShader(cases[i].shader)) << cases[i].name;
        EXPECT_EQ(part.material->GetName(), cases[i].material) << cases[i].name;
        // That is a video wall's channel, or the dynamic light.
        EXPECT_TRUE(*part.material->GetTextureSlots().back()) << cases[i].name;
    }
}

TEST_F(Levels, GlassBlendsBackToFrontFromBothSides) {
    StartGame({.width = 64, .height = 64});
    WriteLevel({{"Blue", {0, 0, 3}, "blue.tga", "MB-transparent"},
                {"Wall", {0, 0, 6}},
                {"Green", {0, 0, 4}, "green.tga", "MB-transparent"}});
    LoadLevel("Club");
    const auto centerFrom = [&](float z) {
        const Color32 pixel = Shoot("level_glass", {0, 0, z}, {0, 0, 5}).GetPixel(32, 32);
        return Vector3(pixel.R(), pixel.G(), pixel.B());
    };
    EXPECT_THAT(centerFrom(0), IsCloseTo({63, 64, 128}, 2));
    // The wall has no back.
    EXPECT_THAT(centerFrom(9), IsCloseTo({0, 128, 64}, 2));
}

TEST_F(Levels, UnloadLeavesNothingBehindWhetherStartedOrNot) {
    StartGame({.graphics = false});
    WriteLevel({{"WallCTD"}});
    WriteFile("dvdpc/pc/levels/club/meshes/club_glow.gimg", GimgFile({{.texture = "blue.tga"}}));
    const CastDocument::Member settings{
        "LevelSettings",
        "",
        {Number("Position", {1, 2, 3}), Group("StageSetup Assignments", {Text("ChorusB", "loud")})}};
    WriteFile("dvdpc/common/levels/club/level.bin", EncodeCast({.members = {settings, {"Crane", "CameraElement"}}}));

    const size_t texturesBefore = TextureManager::Instance().GetTextureCount();
    for (const bool started : {false, true, true}) {
        GameStateParameters parameters("Dance");
        Level::DefineShortcuts("Club");
        level.Init(parameters.SetString("Level", "Club"));
        level.Load(parameters);
        if (started) level.Start(parameters);
        EXPECT_EQ(TextureManager::Instance().GetTextureCount(), texturesBefore + 2);
        EXPECT_EQ(CameraManager::Instance().GetCameras().size(), 1u);

        level.Unload();
        EXPECT_EQ(TextureManager::Instance().GetTextureCount(), texturesBefore);
        EXPECT_EQ(CameraManager::Instance().GetCameras().size(), 0u);
        EXPECT_FALSE(CastManager::Instance().GetTree().FindCast("Level"));
    }
    EXPECT_EQ(level.GetTransform().GetTranslation(), Vector3(1, 2, 3));
    EXPECT_EQ(level.GetSettings().GetStageSetup(SongPhase::ChorusB), "loud");
}

TEST_F(Levels, OnlyTrainingForcesTheTrainingLevel) {
    StartGame({.graphics = false});
    GameLogic::Instance().SetGameMode(GameMode::Quickplay);
    for (const bool training : {false, true}) {
        GameLogic::Instance().trainingFlag = training;
        level.Init(GameStateParameters("Dance").SetString("Level", "Club"));
        EXPECT_EQ(level.GetName(), training ? "TR3" : "Club");
        level.Unload();
    }
}

}  // namespace
}  // namespace tavrolo
