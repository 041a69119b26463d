#include "engine/render/immediate_draw.h"
#include "engine/render/render_engine.h"
#include "game/stage/effects/fx_level_settings.h"
#include "game/stage/effects/glow_pattern_fx.h"
#include "game/stage/effects/post_processing.h"
#include "game/stage/effects/show_fixture.h"
#include "game/stage/level/cast_fields.h"
#include "game/stage/level/gimg_file.h"

namespace tavrolo {
namespace {

class GlowPatterns : public ShowTest {
protected:
    GlowPatterns() {
        WriteFile("dvdpc/pc/levels/club/meshes/tiles.gimg", GimgFile({{.center = {-1, 0, 5}}}));
        PlaySong(60);
    }

    /// Red, green after a quarter of the life time, blue after three quarters, and white at the end.
    static Member Tiles(double lifeTime) {
        const Fields lit{Number("ActiveElementCount", 9),  Number("LifeTime", lifeTime),
                         Number("FadeInTimeFactor", 0.25), Number("FadeOutTimeFactor", 0.25),
                         Number("Color1", {1, 0, 0, 1}),   Number("Color2", {0, 1, 0, 1}),
                         Number("Color3", {0, 0, 1, 1}),   Number("Color4", {1, 1, 1, 1})};
        return {"Tiles", "GlowPatternFx", Settings({lit, {}}, {Text("Filename", "tiles.snw")})};
    }

    Image Glow() { return Picture("show_glow_pattern", FxManager::RenderMode::Glow); }
    Vector3 TileColor() { return Rgb(Glow().GetPixel(kSide / 4, kSide / 2)); }
};

TEST_F(GlowPatterns, RampSurvivesSavingAndStartsAgainAtEachStep) {
    Stage({Tiles(3), SetUpOf("Verse", {Cue("Tiles", "0;7", 0, 4)})});
    auto& tiles = Effect<GlowPatternFx>("Tiles");
    BinarySerializerFromObject writer;
    tiles.Serialize(writer);
    tiles.settings.clear();
    Fill(tiles, writer.GetFields());

    Show().ActivateStageSetupImmediately(0);
    EXPECT_EQ(CountPixels(Picture("show_glow_pattern"), Color32::kBlack), kSide * kSide);
    const std::pair<float, Vector3> steps[] = {
        {0, {255, 0, 0}}, {1.5f, {0, 128, 128}}, {2, {255, 255, 255}}, {1, {}}, {3.51f, {255, 0, 0}}};
    for (const auto& [seconds, color] : steps) {
        Run(seconds);
        EXPECT_THAT(TileColor(), IsCloseTo(color, 12)) << seconds;
    }
}

TEST_F(GlowPatterns, OnlyThePatternGlowsAndFadingOutLeavesItLit) {
    Stage({Tiles(0), SetUpOf("Verse", {Cue("Tiles", "0", 0.5)}), SetUpOf("Empty", {})});
    WriteFile("dvdpc/pc/levels/club/meshes/club.gimg", GimgFile({{.center = {1, 0, 5}}}));
    WriteImage("dvdpc/common/levels/club/textures/red.tga", SolidImage(2, 2, Color32::kRed));
    LoadLevel("Club");
    ASSERT_GT(CountPixels(Shoot("show_glow_set", {}, kAxisZ), Color32::kRed), 0);

    Activate("Verse");
    EXPECT_EQ(CountPixels(Glow(), Color32::kRed), 0);
    Activate("Empty");
    Run(2);
    EXPECT_EQ(TileColor(), Vector3(255, 255, 255));
    Show().StopAll();
    EXPECT_EQ(TileColor(), Vector3());
}

// A cue that cannot be followed still becomes the list, and a place in the old list past the new one's end must come
// round to its head rather than be read there.
TEST_F(GlowPatterns, ACueThatCannotBeFollowedWhileCyclingLeavesTheListInRange) {
    Stage({Tiles(0.5), SetUpOf("Cycle", {Cue("Tiles", "0;0;1", 0, 1)}), SetUpOf("Unknown", {Cue("Tiles", "7")})});
    Activate("Cycle");
    Run(2.5f);
    Activate("Unknown");
    EXPECT_TRUE(Effect<GlowPatternFx>("Tiles").IsActive());
    // Each beat now steps through the one listed entry, the nearest settings there are: the second, which lights none.
    Run(2);
    EXPECT_TRUE(Effect<GlowPatternFx>("Tiles").GetActiveElements().empty());
}

class Bloom : public ShowTest {
protected:
    static constexpr Color32 kWall{40, 50, 60};

    Bloom() {
        PostProcessing::Instance().Init();
        PostProcessing::Instance().Load();
    }

    ~Bloom() override { PostProcessing::Instance().Deinit(); }

    /// A wall at depth 0.5 over the top half, and a glow source of 8 x 8 pixels with its middle at (40, 32).
    Image Compose(int blendFactor, float sourceDepth, int blurSamples = 2) {
        Show().GetLevelSettings().blendFactor = blendFactor;
        Show().GetLevelSettings().blurSamples = blurSamples;
        return Screenshot("show_bloom_" + std::to_string(blendFactor), [&] {
            const RenderState::ZEnable test(true);
            const RenderState::ZWriteEnable write(true);
            ImmediateDrawColoredQuad(RectToQuadCorners({0, 0, kSide, kSide / 2}, 0.5f), SameColor(kWall));

            PostProcessing& bloom = PostProcessing::Instance();
            bloom.BindTarget();
            bloom.BeginScene(true);
            ImmediateDrawColoredQuad(RectToQuadCorners({36, 28, 8, 8}, sourceDepth), SameColor(Color32::kWhite));
            bloom.EndScene();
            bloom.RenderGlow();
            bloom.Submit();
        });
    }
};

TEST_F(Bloom, SceneIsUnchangedWithoutBlendOrWithTheSourceBehindAWall) {
    // The glow's strength is the lowest byte of the setting.
    for (const Image& picture : {Compose(0, 0.25f), Compose(256, 0.25f), Compose(255, 0.75f)}) {
        EXPECT_EQ(CountPixels(picture, kWall), kSide * kSide / 2);
        EXPECT_EQ(CountPixels(picture, Color32::kBlack), kSide * kSide / 2);
        EXPECT_EQ(Rgb(picture.GetPixel(0, 0)), Rgb(kWall));
    }
}

TEST_F(Bloom, BrightSpotSpreadsEvenlyWithoutMoving) {
    const Image picture = Compose(255, 0.25f);
    const auto glowAt = [&](int x, int y) { return picture.GetPixel(x, y).R() - kWall.R(); };
    for (int reach = 0; reach < 16; ++reach) {
        const int right = glowAt(40 + reach, 32);
        EXPECT_NEAR(glowAt(39 - reach, 32), right, 2) << reach;
        EXPECT_NEAR(glowAt(40, 32 + reach), right, 2) << reach;
        EXPECT_NEAR(glowAt(40, 31 - reach), right, 2) << reach;
        EXPECT_LE(glowAt(41 + reach, 32), right) << reach;
    }
    EXPECT_GT(glowAt(48, 32), 10);
    EXPECT_EQ(glowAt(70, 32), 0);
}

TEST_F(Bloom, WithoutBlurPassesTheHalvedSourceIsAddedAsItIs) {
    const Image picture = Compose(255, 0.25f, 0);
    EXPECT_EQ(Rgb(picture.GetPixel(40, 32)), Vector3(255, 255, 255));
    // Stretching the half-size picture back blends in its neighbours only within a pixel of the edge.
    EXPECT_EQ(Rgb(picture.GetPixel(46, 32)), Rgb(kWall));
    EXPECT_EQ(Rgb(picture.GetPixel(40, 38)), Rgb(kWall));
    EXPECT_GT(Compose(255, 0.25f, 1).GetPixel(46, 32).R(), kWall.R() + 10);
}

TEST_F(Bloom, SettingsBeyondTheirRangeAreTakenAtTheirEnds) {
    FxLevelSettings settings;
    Fill(settings, {Group("PC XBOX360", {Number("BlurSamples", 1000000), Number("BlendFactor", 300)}),
                    Group("BaseLight", {Number("Direction", {0, 0, 0})})});
    // The strongest glow, not the weak one of the value's lowest byte.
    EXPECT_EQ(settings.blendFactor, 255);
    // Each sample is a pass over the screen: a million would stall every frame.
    EXPECT_EQ(settings.blurSamples, 16);
    EXPECT_THAT(TakeReports(), testing::HasSubstr("\"BlurSamples\" is 1000000"));
    // A direction of no length has nothing to shade by; the light then falls straight down.
    EXPECT_THAT(settings.baseLight.direction, IsCloseTo(-kAxisY));
}

}  // namespace
}  // namespace tavrolo
