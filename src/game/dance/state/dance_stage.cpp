#include "game/dance/state/dance_stage.h"

#include <algorithm>

#include "engine/data/cast/cast_tree.h"
#include "engine/data/files/file_system.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/device/render_state.h"
#include "engine/render/render_engine.h"
#include "game/services/song/song.h"
#include "game/stage/audience/audience_manager.h"
#include "game/stage/cameras/camera_manager.h"
#include "game/stage/characters/character_manager.h"
#include "game/stage/effects/fx_manager.h"
#include "game/stage/effects/post_processing.h"

namespace tavrolo {
namespace {

constexpr const char* kCameraCast = "Cameras";
constexpr uint32_t kAudienceWaits = 1;
constexpr uint32_t kAudienceDances = 2;

bool IsRehearsalRoom(const String& level) {
    return std::ranges::any_of(std::array{"TR1", "TR2", "TR3"},
                               [&](const char* room) { return EqualsNoCase(level, room); });
}

void ActivateIfKnown(const String& setup) {
    FxManager& show = FxManager::Instance();
    show.ActivateStageSetup(show.FindStageSetup(setup));
}

void ActivateOrGoDark(const String& setup) {
    FxManager& show = FxManager::Instance();
    const int index = show.FindStageSetup(setup);
    if (index < 0) return show.StopAll();
    Song::Instance().HasSeeked() ? show.ActivateStageSetupImmediately(index) : show.ActivateStageSetup(index);
}

void SubmitShow(FxManager::RenderMode mode) {
    FxManager::Instance().SetRenderMode(mode);
    FxManager::Instance().Submit();
}

}  // namespace

DanceStage::DanceStage(GameState& owner) : owner(owner), level(FxManager::Instance()) {
    cameraStageSetup.SetName("Camera Stage Setup");
}

void DanceStage::Init(GameStateParameters& parameters) {
    PostProcessing::Instance().Init();
    Level::DefineShortcuts(parameters.GetString("Level"));
    FxManager::Instance().CreateLevelSettings();
    level.Init(parameters);
    FxManager::Instance().Init(HasMirror(), false);

    Cast* cameras = CastManager::Instance().GetTree().GetOrCreateCast(kCameraCast);
    cameras->AddMember(&cameraStageSetup);
    cameras->SetFileName("[LP]/cameras");
    CameraManager::Instance().StateInitHook();
    CharacterManager::Instance().CreateMaterials();
    AudienceManager::Instance().StateInitHook();
}

void DanceStage::Load(GameStateParameters& parameters) {
    stageObjects = LoadProps(GetName());
    level.Load(parameters);
    FxManager::Instance().Load();
    PostProcessing::Instance().Load();
    CastManager::Instance().GetTree().Load(kCameraCast);

    FileSystem::Instance().AddShortcut("[ANIMP]", "[PP]/Common/Characters/Animations");
    FileSystem::Instance().AddShortcut("[TEXP]", "[PP]/Common/Characters/Textures");
    CharacterManager::Instance().CreateOutlineMaterial();
}

void DanceStage::Start(GameStateParameters& parameters) {
    CameraManager::Instance().StateStartHook();
    level.Start(parameters);
    FxManager::Instance().Start();
}

void DanceStage::Exit() {
    CameraManager::Instance().StateExitHook();
    CameraManager::Instance().StateUnloadHook();
    stageObjects.clear();
    level.Unload();
    CharacterManager::Instance().ReleaseMaterials();
    FxManager::Instance().Exit();
    cameraStageSetup.ClearCurrentCamera();
    CastManager::Instance().GetTree().DeleteCast(kCameraCast);
    PostProcessing::Instance().Deinit();
    AudienceManager::Instance().StateExitHook();
}

bool DanceStage::HasMirror() const {
    return IsRehearsalRoom(GetName());
}

void DanceStage::BeginIntro() {
    stageSetupPhase = SongPhase::None;
    starPowerStageActive = false;
    cameraStageSetup.StartIntro();
    AudienceManager::Instance().SetState(kAudienceWaits);
    ActivateIfKnown(level.GetSettings().preStageSetup);
}

void DanceStage::BeginDance() {
    cameraStageSetup.StartRandom();
    AudienceManager::Instance().SetState(kAudienceDances);
}

void DanceStage::BeginOutro() {
    cameraStageSetup.StartOutro();
    AudienceManager::Instance().SetState(kAudienceWaits);
    ActivateIfKnown(level.GetSettings().postStageSetup);
}

void DanceStage::UpdateScenery(float dt, float performance) {
    CameraManager::Instance().Update(dt);
    cameraStageSetup.SetPerformance(performance);
    cameraStageSetup.Update(dt);

    PerspectiveCamera& camera = owner.GetPerspectiveCamera();
    camera.transform =
        cameraStageSetup.HasCurrentCamera() ? cameraStageSetup.GetCameraTransform() : Transform({0, 1.5f, -8});
    camera.fov = cameraStageSetup.GetFov();
    camera.Update(dt);

    level.Update(dt);
    for (const auto& prop : stageObjects) prop->Update(dt);
}

void DanceStage::UpdateShow(float dt, bool bonusActive) {
    FollowSong(bonusActive);

    const ScopedCamera camera(owner.GetPerspectiveCamera());
    FxManager::Instance().Update(dt);
    AudienceManager::Instance().Update(dt);
    CharacterManager::Instance().SyncCamera(owner.GetPerspectiveCamera());
    CharacterManager::Instance().Update(dt);
    PostProcessing::Instance().Update(dt);
}

void DanceStage::FollowSong(bool bonusActive) {
    const Song& song = Song::Instance();
    if (!song.IsMusicPlaying()) return;

    const LevelSettings& settings = level.GetSettings();
    if (bonusActive) {
        if (!starPowerStageActive) ActivateIfKnown(settings.starPowerSetup);
    } else if (starPowerStageActive || song.GetPhase() != stageSetupPhase) {
        stageSetupPhase = song.GetPhase();
        ActivateOrGoDark(settings.GetStageSetup(stageSetupPhase));
    }
    starPowerStageActive = bonusActive;
}

void DanceStage::Render() {
    RenderDevice& device = RenderDevice::Instance();
    {
        const ScopedCamera camera(owner.GetPerspectiveCamera());
        FxManager::Instance().RenderOffscreenTargets();
        device.EndPass("video screens");
        FxManager::Instance().RenderDynamicLightmaps();
        level.SetLightmapTexture();
        device.EndPass("light maps");
        AudienceManager::Instance().PrepareInstances(FxManager::Instance());
        device.EndPass("crowd's lights");
        CharacterManager::Instance().RenderOffscreenPass();
        device.EndPass("dancers' bodies");
    }
    RenderScene();
    RenderBloom();
}

void DanceStage::RenderScene() {
    RenderDevice& device = RenderDevice::Instance();
    CharacterManager& characters = CharacterManager::Instance();
    // The dancers' depth stays, so that the level fills in round their outlined picture.
    device.GetMainWindow().Bind();
    device.Clear(ClearFlags::Color, Color32::kBlack.WithAlpha(0));
    {
        const ScopedCamera camera(owner.GetPerspectiveCamera());
        characters.ComposeGlow();
    }
    device.EndPass("outlines");

    const ScopedCamera camera(owner.GetPerspectiveCamera());
    level.SubmitForRendering();
    level.RenderSortedParts();
    device.EndPass("set");
    AudienceManager::Instance().Submit();
    device.EndPass("crowd");
    for (const auto& prop : stageObjects) prop->Submit();
    characters.RenderCharacters();
    characters.RenderBlobShadows();
    device.EndPass("props, hair and shadows");
    level.RenderGlowParts();
    device.EndPass("set's glowing parts");
    SubmitShow(FxManager::RenderMode::Scene);
    device.EndPass("show");
    FxManager::Instance().SubmitStageFx();
    device.EndPass("bonus particles");
}

void DanceStage::RenderBloom() {
    RenderDevice& device = RenderDevice::Instance();
    PostProcessing& bloom = PostProcessing::Instance();
    bloom.BindTarget();
    bloom.BeginScene(true);
    {
        const ScopedCamera camera(owner.GetPerspectiveCamera());
        level.RenderGlowLayer();
        SubmitShow(FxManager::RenderMode::Glow);
        device.EndPass("glow's sources: set and show");
        CharacterManager::Instance().RenderGlowSources();
        device.EndPass("glow's sources: dancers");
    }
    bloom.EndScene();
    bloom.RenderGlow();
    device.EndPass("glow's blur");

    const ScopedCamera pixels(owner.GetOrthogonalCamera());
    bloom.Submit();
    device.EndPass("glow added");
}

void DanceStage::ForgetElement(std::string_view name) {
    cameraStageSetup.ClearCurrentCamera();
    FxManager::Instance().RemoveEffect(name);
}

}  // namespace tavrolo
