#include "game/frontend/startup/splash_screen_state.h"

#include "engine/data/messages/message_server.h"
#include "engine/input/input_controller.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "game/frontend/startup/black_screen.h"
#include "game/menu/items/menu_image.h"
#include "game/menu/menu.h"
#include "game/menu/menu_manager.h"
#include "game/services/input/game_action.h"
#include "game/services/rules/game_logic.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

constexpr const char* kMenuName = "SplashScreens";
constexpr const char* kLogoFiles[] = {
    "[CP]/Startup/common/splash/ostrellogo.tga",
    "[CP]/Startup/common/splash/Quenmarlogo.tga",
};

constexpr float kFadeSeconds = 0.5f;
constexpr float kHoldSeconds = 5;
constexpr float kSecondsBeforeSkip = 1;

}  // namespace

void SplashScreenState::Init(GameStateParameters&) {
    MessageServer::Instance().SendMessage("HomeButton/Disable");
    MessageServer::Instance().SendMessage("HomeButton/Deactivate");
}

void SplashScreenState::Load(GameStateParameters&) {
    MenuManager& menus = MenuManager::Instance();
    const ScopedLock lock(menus.GetLock());
    Menu* menu = menus.CreateMenu(kMenuName, true);
    menu->SetSizeMode(Menu::SizeMode::Reference);

    MenuItem* container = menu->Add("SplashScreensContainer");
    container->SetArea(FRect(0, 0, 100, 100));
    for (std::size_t i = 0; i < logos.size(); ++i) {
        logos[i] = menu->Add<MenuImage>(String::CreateFormatted("splash%zu", i + 1), container);
        logos[i]->SetTexture(kLogoFiles[i]);
        logos[i]->SetArea({PPoint(0, 0), UVector2(kReferenceScreenSize, Unit::VirtualX)});
        logos[i]->SetVisible(false);
    }
}

void SplashScreenState::Start(GameStateParameters&) {
    logos.front()->SetVisible(true);
    GameLogic::Instance().SetAllControllerFlags();
}

void SplashScreenState::Exit() {
    logos = {};
    MenuManager::Instance().ReleaseMenuByName(kMenuName);
}

void SplashScreenState::Update(float dt) {
    if (current == logos.size()) return;

    UpdateCameras(dt);
    secondsShown += dt;
    alpha = ClampFloat(0, alpha + (fadingOut ? -dt : dt) / kFadeSeconds, 1);
    logos[current]->SetColor(ColorF::kWhite.WithAlpha(alpha));
    if (fadingOut && alpha == 0) ShowNextLogo();

    const bool skips = InputController::Instance().GetValue(GameAction::kCreditsExit) != 0;
    if (secondsShown > (skips ? kSecondsBeforeSkip : kHoldSeconds)) fadingOut = true;
    MenuManager::Instance().Update(dt);
}

void SplashScreenState::ShowNextLogo() {
    logos[current++]->SetVisible(false);
    secondsShown = 0;
    fadingOut = false;
    if (current < logos.size()) {
        logos[current]->SetColor(ColorF::kWhite.WithAlpha(0));
        logos[current]->SetVisible(true);
    } else {
        RequestSwitch(GameStateParameters("MainMenuState").SetInt("DisableMsgBox", 0));
    }
}

void SplashScreenState::Render() {
    DrawOnBlackScreen(GetOrthogonalCamera(), [] {
        const RenderState::Blending blending;
        const RenderState::CullMode bothSides(Cull::None);
        MenuManager::Instance().Draw();
    });
}

}  // namespace tavrolo
