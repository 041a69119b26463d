#include "game/stage/characters/dancer_studio.h"

#include "engine/data/files/file_system.h"
#include "engine/frame/sinew_startup.h"
#include "engine/render/device/render_device.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/render_engine.h"
#include "game/stage/shaders/game_shaders.h"

using namespace tavrolo;

DancerStudio::~DancerStudio() {
    CharacterManager::Instance().ReleaseMaterials();
    CharacterManager::Instance().SetStage({});
    CustomizationManager::Instance().Deinit();
}

void DancerStudio::Open(const EngineOptions& options) {
    StartGame(options);
    SetUpStage();
}

void DancerStudio::StartGame(EngineOptions options) {
    options.bakedData = true;
    InitializeSinew();
    StartEngine(options);
    RegisterGameShaders();

    FileSystem& files = FileSystem::Instance();
    files.AddShortcut("[ANIMP]", "[CP]/Characters/Animations");
    files.AddShortcut("[TEXP]", "[CP]/Characters/Textures");
}

void DancerStudio::SetUpStage() {
    CustomizationManager::Instance().Init();
    EXPECT_TRUE(CustomizationManager::Instance().LoadSkeletons());

    lightmap.Init();
    lightmap.clear = true;
    lightmap.clearColor = {0.5f, 0.5f, 0.55f};
    lightmap.lights[0] = {{0.5f, 0.48f, 0.45f, 0.0f}, {0.7f, -0.7f, 0.7f}, nullptr, true};
    lightmap.SetRampTexture(0, "[CP]/Effects/Textures/light_ramp_128x128_spec0.tga");

    CharacterStage stage;
    stage.lightmap = &lightmap;
    CharacterManager::Instance().SetStage(stage);
    CharacterManager::Instance().CreateMaterials();
    CharacterManager::Instance().CreateOutlineMaterial();

    camera.autoAspect = true;
    camera.transform.SetTranslation({0, 1, -3});
}

Character& DancerStudio::AddDancer(const CustomizationOptions& options, const Vector3& position, bool mirrored) {
    auto dancer = std::make_unique<Character>();
    dancer->ApplyCustomization(options, true);
    dancer->GetModel()->transform = Transform(position, Quaternion(kAxisY, -kPi));
    return *CharacterManager::Instance().AddCharacter(std::move(dancer), mirrored);
}

void DancerStudio::Advance(float seconds) {
    camera.Update(seconds);
    const ScopedCamera scene(camera);
    CharacterManager::Instance().SyncCamera(camera);
    CharacterManager::Instance().Update(seconds);
}

void DancerStudio::DrawScene() {
    CharacterManager& characters = CharacterManager::Instance();
    {
        const ScopedCamera scene(camera);
        lightmap.Render();
        characters.RenderOffscreenPass();
    }
    RenderDevice::Instance().Clear(ClearFlags::Color, kBackdrop);
    const ScopedCamera scene(camera);
    characters.ComposeGlow();

    ImmediateDrawColoredQuad({{{-9, 0, 3}, {9, 0, 3}, {9, 0, -12}, {-9, 0, -12}}}, SameColor({52, 60, 104}));
    characters.RenderCharacters();
    characters.RenderBlobShadows();
}

Image DancerStudio::Shoot(std::string_view name) {
    return Screenshot(name, [this] { DrawScene(); });
}

Image DancerStudio::ShootGlow(std::string_view name) {
    return Screenshot(name, [this] {
        DrawScene();
        RenderDevice::Instance().Clear(ClearFlags::Color);
        CharacterManager::Instance().RenderGlowSources();
    });
}
