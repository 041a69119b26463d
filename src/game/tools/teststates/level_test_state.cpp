#include "game/tools/teststates/level_test_state.h"

#include "engine/data/files/file_system.h"
#include "engine/data/messages/message_server.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/input/input_controller.h"
#include "engine/input/input_devices.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/render_engine.h"
#include "engine/text/text_manager.h"
#include "game/services/input/game_action.h"
#include "game/services/state/state_requests.h"
#include "game/stage/effects/fx_manager.h"
#include "game/stage/level/level.h"
#include "game/stage/shaders/shader_utility.h"

namespace tavrolo {
namespace {

constexpr const char* kDefaultLevel = "TestLevel";
constexpr Vector3 kStartPosition{-3.0f, 1.6f, -1.5f};
constexpr float kMetresPerSecond = 2;
constexpr const char* kPropShortcuts[][2] = {
    {"[PRP]", "[PP]/Common/Props/"}, {"[PMP]", "[PRP]/Meshes"}, {"[PTP]", "[PRP]/Textures"}};

}  // namespace

LevelTestState::LevelTestState() = default;
LevelTestState::~LevelTestState() = default;

void LevelTestState::Init(GameStateParameters& parameters) {
    FileSystem& files = FileSystem::Instance();
    for (const auto& [shortcut, target] : kPropShortcuts) files.AddShortcut(shortcut, target);
    previousTexturePath = ShaderUtility::GetTexturePath();
    ShaderUtility::SetTexturePath("[TP]/");

    if (!parameters.Has("Level")) parameters.SetString("Level", kDefaultLevel);
    Level::DefineShortcuts(parameters.GetString("Level"));
    // The level's cast fills the show's settings as well, so they must exist before it is read.
    FxManager::Instance().CreateLevelSettings();
    level = std::make_unique<Level>(FxManager::Instance());
    level->Init(parameters);
    // The set's screens and lamps belong to the show, which must be ready before the set loads.
    FxManager::Instance().Init(false, false);

    cameraController = std::make_unique<FreeFlyController>();
    cameraController->SetPosition(kStartPosition);
    cameraController->SetSpeed(kMetresPerSecond);

    TextManager& texts = TextManager::Instance();
    previousLanguage = texts.GetLanguage();
    previousTextPath = texts.GetBasePath();
    texts.SetLanguage("DE", "[PP]/Text/DE/");

    Update(1.0f / 60);
}

void LevelTestState::Load(GameStateParameters& parameters) {
    level->Load(parameters);
    FxManager::Instance().Load();
}

void LevelTestState::Start(GameStateParameters& parameters) {
    level->Start(parameters);
    FxManager::Instance().Start();
}

void LevelTestState::Exit() {
    // Nothing registers a mapper named "tavrolo/exploration", so unregistering one would only report it missing.
    cameraController.reset();
    level.reset();
    FxManager::Instance().Exit();
    FileSystem& files = FileSystem::Instance();
    for (const auto& [shortcut, target] : kPropShortcuts) files.RemoveShortcut(shortcut);
    ShaderUtility::SetTexturePath(previousTexturePath);
    TextManager::Instance().SetLanguage(previousLanguage, previousTextPath);

    MouseCursor& cursor = MouseCursor::Instance();
    if (MouseInputPc::Instance().IsRelativeMode()) {
        MouseInputPc::Instance().SetRelativeMode(false);
        cursor.Show(true, true);
    }
    cursor.SetCursor("pick");
}

void LevelTestState::Update(float dt) {
    // The rest of the frame still runs: the switch only happens behind the loading screen.
    if (InputController::Instance().GetValue(GameAction::kGameStateBack) != 0)
        RequestSwitch(GameStateParameters("MainMenuState"));

    level->Update(dt);
    cameraController->Update(dt);
    GetPerspectiveCamera().transform = cameraController->GetTransform();
    UpdateCameras(dt);
    if (level->IsActive()) {
        const ScopedCamera camera(GetPerspectiveCamera());
        FxManager::Instance().Update(dt);
    }
}

void LevelTestState::Render() {
    const ScopedCamera camera(GetPerspectiveCamera());
    if (level->IsActive()) {
        FxManager::Instance().RenderOffscreenTargets();
        FxManager::Instance().RenderDynamicLightmaps();
        level->SetLightmapTexture();
    }
    const WindowScene scene = ClearWindow();
    level->SubmitForRendering();
    level->RenderSortedParts();
}

}  // namespace tavrolo
