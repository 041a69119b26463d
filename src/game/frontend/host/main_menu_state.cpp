#include "game/frontend/host/main_menu_state.h"

#include "engine/data/files/file_system.h"
#include "engine/data/messages/message_server.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "game/frontend/dressing/customization_screen.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/frontend/popups/save_state.h"
#include "game/menu/menu_manager.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"

namespace tavrolo {
namespace {

constexpr std::pair<const char*, DeviceType> kDeviceNames[] = {
    {"gesture", DeviceType::Gesture},
    {"balanceBoard", DeviceType::BalanceBoard},
    {"controller", DeviceType::Controller},
    {"dancemat", DeviceType::DanceMat},
};

void SelectDeviceByName(std::string_view wanted) {
    for (const auto& [name, device] : kDeviceNames) {
        if (EqualsNoCase(name, wanted)) GameLogic::Instance().SetAllDeviceTypes(device);
    }
}

}  // namespace

void MainMenuState::Init(GameStateParameters& parameters) {
    MessageServer::Instance().AddListener(this);
    FileSystem::Instance().AddShortcut("[MP]", "[PP]/Common/Menu");
    SelectDeviceByName(parameters.GetString("Control"));
    dressingRoom.emplace(parameters, GetPerspectiveCamera(), GetOrthogonalCamera());
    static_cast<CustomizationScreen*>(host.GetScreen(ScreenId::Customization))->SetCamera(GetPerspectiveCamera());
    MessageServer::Instance().SendMessage("ControllerLot/Enable");
}

void MainMenuState::Load(GameStateParameters& parameters) {
    host.Load();
    dressingRoom->Load(parameters);
    // Last, so that they lie over the screens' menus.
    MessageBoxState::CreateMenus();
    SaveState::CreateSaveMenu();
}

void MainMenuState::Start(GameStateParameters& parameters) {
    host.RequestMainMenu();
    host.SelectScreenByName(parameters.GetString("screen"));
    dressingRoom->Start(parameters);

    GameLogic::Instance().customizationSlot = 0;
    GameLogic::Instance().downloadSong = false;
    if (parameters.GetInt("starMenuMusic") > 0) host.StartMenuMusic();
}

void MainMenuState::Exit() {
    dressingRoom.reset();
    host.Unload();
    FileSystem::Instance().RemoveShortcut("[MP]");
    MessageBoxState::ReleaseMenus();
    SaveState::ReleaseSaveMenu();
    MenuManager::Instance().Reset();
}

void MainMenuState::Update(float dt) {
    dressingRoom->Update(dt);
    const bool inputTaken = host.HandleInput(dt);
    host.Update(dt);
    if (!inputTaken) MenuManager::Instance().Update(dt);
    GetOrthogonalCamera().Update(dt);
}

void MainMenuState::Render() {
    const bool showsRoom = host.GetCurrentScreen() == ScreenId::Customization && !host.IsChangingScreen();
    if (showsRoom) dressingRoom->RenderOffscreen();
    RenderDevice& device = RenderDevice::Instance();
    RenderWindow& window = device.GetMainWindow();
    window.Bind();
    device.BeginScene();
    device.Clear(ClearFlags::Color, Backdrop::kColor);
    if (showsRoom) dressingRoom->Render();
    {
        const ScopedCamera camera(GetOrthogonalCamera());
        const RenderState::Blending blending;
        const RenderState::ZEnable onTop(false);
        host.Render();
        MenuManager::Instance().Draw();
    }
    device.EndScene();
    window.RequestResolve();
}

bool MainMenuState::OnMessage(MessageId id, const Variant& data) {
    if (IsMessage(id, "Tavrolo/SignOutComplete")) return true;
    if (IsMessage(id, "Tavrolo/SignOutMessage/continue")) {
        GameData::Instance().DiscardUserData();
        host.RequestMainMenu();
    }
    return host.OnMessage(id, data);
}

}  // namespace tavrolo
