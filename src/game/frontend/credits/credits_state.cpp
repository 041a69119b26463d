#include "game/frontend/credits/credits_state.h"

#include "engine/data/cast/cast_tree.h"
#include "engine/data/messages/message_server.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/device/render_state.h"
#include "engine/render/render_engine.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/menu/menu_input.h"
#include "game/menu/menu_manager.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/game_settings.h"
#include "game/services/save/game_data.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

// Long enough that the press which opened the credits cannot close them.
constexpr float kSecondsBeforeLeaving = 0.45f;

constexpr const char* kCast = "CreditsState";

// The settings stay in their cast until the credits end. A missing file leaves the defaults.
void LoadSettings(CreditsStateSettings& settings) {
    settings.SetName("Settings");
    CastTree& casts = CastManager::Instance().GetTree();
    Cast* cast = casts.GetOrCreateCast(kCast);
    cast->AddMember(&settings);
    cast->SetFileName("[PP]/Common/CreditsState/settings");
    casts.Load(kCast);
}

const char* ScreenToReturnTo() {
    return GameLogic::Instance().IsCareerMode() ? "StageMap" : "Options";
}

}  // namespace

// The stack keeps a state deaf while it loads, so the music is never touched from two threads.
CreditsState::CreditsState() {
    MessageServer::Instance().AddListener(this);
}

void CreditsState::Load(GameStateParameters&) {
    MouseCursor::Instance().Show(false);
    leaving = false;
    LoadSettings(settings);
    roll.emplace(settings, UnitConverter::Instance().GetScreenSize());
    music.Open("[PP]/Common/Music/menu/menu_music_02.wav");
    MessageBoxState::CreateMenus();
}

void CreditsState::Start(GameStateParameters&) {
    FollowMusicVolume();
    music.SetLoopCount(kLoopForever);
    music.Start();
}

void CreditsState::Exit() {
    music.Close();
    MouseCursor::Instance().Show(false);
    roll.reset();
    CastManager::Instance().GetTree().DeleteCast(kCast);
    MessageBoxState::ReleaseMenus();
    MenuManager::Instance().Clear();
}

bool CreditsState::HandleInput(float) {
    if (secondsShown >= kSecondsBeforeLeaving && IsActionOn(GameAction::kCreditsExit)) Leave(ScreenToReturnTo());
    return true;
}

void CreditsState::Update(float dt) {
    FollowMusicVolume();
    secondsShown += dt;
    HandleInput(dt);
    roll->Update(dt);
    UpdateCameras(dt);
    if (roll->HasEnded() && !leaving) return Leave(ScreenToReturnTo());
    MenuManager::Instance().Update(dt);
}

void CreditsState::Render() {
    // Every frame, since the loading screen shows it when it has faded, after this state's update.
    MouseCursor& cursor = MouseCursor::Instance();
    if (cursor.IsShown()) cursor.Show(false, true);
    RenderDevice& device = RenderDevice::Instance();
    device.GetMainWindow().Bind();
    const ScopedCamera camera(GetOrthogonalCamera());
    device.BeginScene();
    {
        const RenderState::CullMode bothSides(Cull::None);
        const RenderState::ZEnable onTop(false);
        const RenderState::ZWriteEnable keepDepth(false);
        const RenderState::Blending blending;
        device.Clear(ClearFlags::All, Color32::kBlack);
        roll->Draw();
        MenuManager::Instance().Draw();
    }
    device.EndScene();
}

bool CreditsState::OnMessage(MessageId id, const Variant&) {
    if (IsMessage(id, "Tavrolo/HomeButtonShow") || IsMessage(id, "Tavrolo/HomeButtonHide")) {
        music.IsPaused() ? music.Resume() : music.Pause();
    }
    if (!IsMessage(id, "Tavrolo/SignOutMessage/continue")) return false;

    GameData::Instance().DiscardUserData();
    RequestSwitch(GameStateParameters("MainMenuState").SetInt("starMenuMusic", 1));
    return true;
}

void CreditsState::FollowMusicVolume() {
    const GameSettings& settings = GameSettings::Instance();
    const float volume = settings.GetThirdFlag() ? 0 : settings.GetMusicVolume();
    music.SetVolumeLevels(volume, volume);
}

void CreditsState::Leave(const char* screen) {
    leaving = true;
    RequestSwitch(GameStateParameters("MainMenuState").SetInt("starMenuMusic", 1).SetString("screen", screen));
}

}  // namespace tavrolo
