#include "game/frontend/host/dressing_room.h"

#include "engine/data/files/file_system.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_state.h"
#include "engine/render/render_engine.h"
#include "game/stage/characters/character_manager.h"
#include "game/stage/effects/fx_manager.h"
#include "game/stage/shaders/shader_utility.h"

namespace tavrolo {
namespace {

constexpr const char* kLevelName = "TR3";

}  // namespace

DressingRoom::DressingRoom(GameStateParameters& parameters, PerspectiveCamera& sceneCamera,
                           OrthogonalCamera& screenCamera)
    : sceneCamera(sceneCamera), screenCamera(screenCamera), level(FxManager::Instance()) {
    parameters.SetString("Level", kLevelName);
    Level::DefineShortcuts(kLevelName);
    FxManager::Instance().CreateLevelSettings();
    level.Init(parameters);
    FxManager::Instance().Init(true, true);
    CharacterManager::Instance().CreateMaterials();

    FileSystem::Instance().AddShortcut("[ANIMP]", "[PP]/Common/Characters/Animations");
    FileSystem::Instance().AddShortcut("[TEXP]", "[PP]/Common/Characters/Textures");
    ShaderUtility::SetTexturePath("[TEXP]/");
}

DressingRoom::~DressingRoom() {
    level.Unload();
    CharacterManager::Instance().ReleaseMaterials();
    FxManager::Instance().Exit();
}

void DressingRoom::Load(GameStateParameters& parameters) {
    level.Load(parameters);
    FxManager::Instance().Load();
    CharacterManager::Instance().CreateOutlineMaterial();
}

void DressingRoom::Start(GameStateParameters& parameters) {
    level.Start(parameters);
    FxManager::Instance().Start();
}

void DressingRoom::Update(float dt) {
    level.Update(dt);
    const ScopedCamera camera(sceneCamera);
    FxManager::Instance().Update(dt);
    CharacterManager::Instance().SyncCamera(sceneCamera);
    CharacterManager::Instance().Update(dt);
}

void DressingRoom::RenderOffscreen() {
    const ScopedCamera camera(sceneCamera);
    FxManager::Instance().RenderDynamicLightmaps();
    level.SetLightmapTexture();
    CharacterManager::Instance().RenderOffscreenPass();
}

void DressingRoom::Render() {
    CharacterManager& dancers = CharacterManager::Instance();
    {
        const ScopedCamera camera(screenCamera);
        dancers.RenderOutlines();
    }
    const ScopedCamera camera(sceneCamera);
    level.SubmitForRendering();
    level.RenderSortedParts();
    dancers.RenderCharacters();
    dancers.RenderBlobShadows();

    const RenderState::ZWriteEnable seeThrough(false);
    level.RenderGlowParts();
    FxManager::Instance().Submit();
}

}  // namespace tavrolo
