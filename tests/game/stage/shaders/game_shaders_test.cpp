#include "game/stage/shaders/game_shaders.h"

#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/shaders/dynamic_lightmap.h"
#include "game/stage/shaders/game_shader.h"
#include "game/stage/shaders/materials.h"
#include "game/stage/shaders/screen_quad.h"
#include "support/engine_test.h"

namespace tavrolo {
namespace {

class GameShaders : public EngineTest {
protected:
    void SetUp() override {
        StartEngine({.width = 256, .height = 256, .bakedData = true});
        RegisterGameShaders();
    }

    Color32 Shade(const char* name, const Ref<ShaderMaterial>& material) {
        const Ref<Shader> shader = ShaderManager::Instance().GetShader(name);
        return Draw([&] { DrawScreenQuad(*shader, material.Get(), {0, 0, 8, 8}); }).GetPixel(4, 4);
    }

    static Ref<Texture> Solid(Color32 color) { return MakeRef<Texture>(SolidImage(2, 2, color)); }
};

TEST_F(GameShaders, AllCompile) {
    const String names =
        "Audience BlendTexture BlurHorizontal BlurVertical CharacterOutline Character Debug DynamicLightmapDebug "
        "DynamicLightmap EnvMapLightmap GlowPattern HudDancer LowResCharacter MaskTexture TextureLightmap "
        "VideoWallBlend CTD_ CTDS_ TLMD_ TLMDS_ TR_ VideoWall";
    for (const String& name : names.Split(" ")) {
        RenderDevice::Instance().Link(*ShaderManager::Instance().GetShader(name + "Shader"));
        EXPECT_EQ(TakeReports(), "") << name;
    }
}

TEST_F(GameShaders, EachReadsItsOwnPartsOfItsMaterial) {
    const auto level = MakeRef<LevelShaderMaterial>(Solid({100, 100, 100}), Solid({0, 255, 0}));
    level->dynamicLightmap = Solid({255, 0, 0});
    EXPECT_EQ(Shade("TLMD_Shader", level), Color32(100, 100, 0));
    EXPECT_EQ(Shade("CTD_Shader", level), Color32(200, 100, 100));

    const auto masked = MakeRef<MaskTextureMaterial>();
    masked->texture = Solid({10, 20, 30});
    masked->mask = Solid({0, 0, 0, 77});
    EXPECT_EQ(Shade("MaskTextureShader", masked), Color32(10, 20, 30, 77));

    const auto blur = MakeRef<BlurShaderMaterial>();
    blur->texture = Solid({200, 100, 0, 100});
    blur->alpha = 0.5f;
    EXPECT_EQ(Shade("BlurVerticalShader", blur), Color32(100, 50, 0, 50));

    const auto pattern = MakeRef<GlowPatternShaderMaterial>();
    pattern->color = {255, 0, 0, 51};
    EXPECT_EQ(Shade("GlowPatternShader", pattern), Color32(51, 0, 0));

    EXPECT_EQ(Shade("VideoWallShader", MakeRef<VideoWallShaderMaterial>()), Color32(0, 255, 255));
}

TEST_F(GameShaders, BlurSpreadsATexelByTheTrimmedBinomialAndClampsAtTheEdge) {
    // Row 12 of the binomial coefficients, less the two at each end, over their sum.
    constexpr double kRow[] = {66, 220, 495, 792, 924, 792, 495, 220, 66};
    constexpr double kSum = 4070;
    constexpr int kWidth = 24;
    Image line(kWidth, 1);
    line.SetPixel(0, 0, Color32::kWhite);
    line.SetPixel(12, 0, Color32::kWhite);
    const auto blur = MakeRef<BlurShaderMaterial>();
    blur->texture = MakeRef<Texture>(line);
    blur->texture->SetAddressing(AddressMode::Clamp);
    blur->blurSize = 1.0f / kWidth;

    const Ref<Shader> shader = ShaderManager::Instance().GetShader("BlurHorizontalShader");
    const Image picture = Draw([&] { DrawScreenQuad(*shader, blur.Get(), {0, 0, kWidth, 1}); });
    for (int x = 8; x <= 16; ++x) {
        EXPECT_NEAR(picture.GetPixel(x, 0).R(), 255 * kRow[x - 8] / kSum, 1) << x;
    }
    // Every step to the left of the first texel reads it again.
    EXPECT_NEAR(picture.GetPixel(0, 0).R(), 255 * (kRow[0] + kRow[1] + kRow[2] + kRow[3] + kRow[4]) / kSum, 1);
    EXPECT_EQ(picture.GetPixel(6, 0).R(), 0);
}

TEST_F(GameShaders, OutlineInksTheSideThatItsDirectionLooksTowards) {
    // A near body over the top left quarter of the window, and nothing elsewhere.
    constexpr int kSide = 256, kEdge = kSide / 2;
    Image bodies(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) bodies.SetPixel(x, y, Color32(255, 255, 255, x < kEdge && y < kEdge ? 255 : 0));
    }
    const auto outline = MakeRef<CharacterOutlineShaderMaterial>();
    outline->texture = MakeRef<Texture>(bodies);
    outline->texture->SetFilter(Filter::Point);
    const Ref<Shader> shader = ShaderManager::Instance().GetShader("CharacterOutlineShader");

    using enum CharacterOutlineShaderMaterial::Direction;
    struct Case {
        CharacterOutlineShaderMaterial::Direction direction;
        bool rightInked, bottomInked;
    };
    const Case cases[] = {{Right, true, false},
                          {Down, false, true},
                          {Left, false, false},
                          {Up, false, false},
                          {static_cast<CharacterOutlineShaderMaterial::Direction>(4), false, false}};
    for (const Case& c : cases) {
        outline->direction = c.direction;
        const Image picture = Draw([&] { DrawScreenQuad(*shader, outline.Get(), {0, 0, kSide, kSide}); });
        EXPECT_EQ(picture.GetPixel(kEdge - 1, kEdge / 2) != Color32::kBlack, c.rightInked) << int(c.direction);
        EXPECT_EQ(picture.GetPixel(kEdge / 2, kEdge - 1) != Color32::kBlack, c.bottomInked) << int(c.direction);
        // Nothing inside the body.
        EXPECT_EQ(picture.GetPixel(kEdge / 2, kEdge / 2), Color32::kBlack) << int(c.direction);
    }
}

TEST_F(GameShaders, DynamicLightsAddUpOnTheSidesThatTheyComeFrom) {
    DynamicLightmap lightmap;
    lightmap.Init();
    lightmap.clearColor = {0, 0, 60};
    lightmap.lights[3] = {ColorF::kRed, kAxisX, nullptr, true};
    lightmap.lights[7] = {ColorF::kGreen, -kAxisY, nullptr, true};
    lightmap.SetRampTexture(3, "[PP]/Common/Effects/Textures/light_ramp_128x128_spec0.tga");

    PerspectiveCamera camera;
    const auto look = [&] {
        return Screenshot("dynamic_lightmap", [&] {
            {
                const ScopedCamera scene(camera);
                lightmap.Render();
            }
            lightmap.DrawDebug({});
        });
    };

    for (const bool clear : {true, false}) {
        lightmap.clear = clear;
        const Image ball = look();
        const Color32 topLeft = ball.GetPixel(50, 50);
        EXPECT_GT(topLeft.R(), 180);
        EXPECT_GT(topLeft.G(), 180);
        EXPECT_EQ(ball.GetPixel(210, 210), Color32(0, 0, clear ? 60 : 0));
    }

    camera.transform.SetRotation(Quaternion(kAxisY, kPi));
    EXPECT_GT(look().GetPixel(230, 128).R(), 180);
}

TEST_F(GameShaders, ALightWhoseRampIsMissingIsLitByTheRampBeforeIt) {
    constexpr const char* kRamp = "[PP]/Common/Effects/Textures/light_ramp_128x128_spec0.tga";
    DynamicLightmap lightmap;
    lightmap.Init();
    lightmap.lights[3] = {ColorF::kRed, kAxisX, nullptr, true};
    lightmap.lights[7] = {ColorF::kGreen, -kAxisY, nullptr, true};
    lightmap.SetRampTexture(3, kRamp);
    lightmap.SetRampTexture(7, "[PP]/Common/Effects/Textures/lost_ramp.tga");
    EXPECT_EQ(lightmap.lights[7].texture, nullptr);

    const auto look = [&] {
        return Draw([&] {
            {
                const PerspectiveCamera camera;
                const ScopedCamera scene(camera);
                lightmap.Render();
            }
            lightmap.DrawDebug({});
        });
    };
    const Image missing = look();
    lightmap.SetRampTexture(7, kRamp);
    const Image given = look();
    for (const auto& [x, y] : {std::pair{128, 40}, {40, 128}, {128, 128}}) {
        EXPECT_EQ(missing.GetPixel(x, y), given.GetPixel(x, y)) << x << ", " << y;
    }
    EXPECT_GT(missing.GetPixel(128, 40).G(), 180);
}

TEST(NormalMatrix, OnlyTheEnvironmentsKeepsScaleAndOnlyTheCharactersKeepsZ) {
    const Matrix4x4 world = Transform({5, 6, 7}, {}, {2, 2, 2}).GetMatrix();
    const auto carry = [&](NormalSpace space) { return MakeNormalMatrix(space, {}, world).TransformPoint({1, 0, 1}); };
    EXPECT_EQ(carry(NormalSpace::Character), Vector3(1, 0, 1));
    EXPECT_EQ(carry(NormalSpace::Scene), Vector3(1, 0, -1));
    EXPECT_EQ(carry(NormalSpace::Environment), Vector3(0.5f, 0, -0.5f));
}

}  // namespace
}  // namespace tavrolo
