#include "game/frontend/overlays/how_to_play_overlay.h"

#include <utility>

#include "engine/data/messages/message_server.h"
#include "game/frontend/overlays/how_to_play_slides.h"
#include "game/menu/items/menu_button.h"
#include "game/menu/menu_input.h"
#include "game/menu/menu_manager.h"
#include "game/menu/standard_parts.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

// Long enough that the press which opened the slides cannot turn the first.
constexpr float kSecondsBeforeInput = 0.45f;
constexpr std::size_t kFirstMultiplayerSlide = 2;

struct OverlayFlag : Singleton<OverlayFlag> {
    bool open = false;
};

GameStateParameters About(HowToPlayTopic topic) {
    return GameStateParameters("HowToPlayOverlay").SetInt("Topic", static_cast<int>(topic));
}

void Open(const GameStateParameters& parameters) {
    if (!std::exchange(OverlayFlag::Instance().open, true)) RequestPush(parameters);
}

}  // namespace

void HowToPlayOverlay::OpenGamePlay(DeviceType device) {
    switch (device) {
    case DeviceType::Keyboard: return Open(About(HowToPlayTopic::KeyboardPlay));
    case DeviceType::DanceMat: return Open(About(HowToPlayTopic::DanceMatPlay));
    default: return Open(About(HowToPlayTopic::ControllerPlay));
    }
}

bool HowToPlayOverlay::IsOpen() {
    return OverlayFlag::Instance().open;
}

void HowToPlayOverlay::OpenControls() {
    Open(About(HowToPlayTopic::Controls));
}

void HowToPlayOverlay::OpenMultiplayerControls() {
    Open(About(HowToPlayTopic::Controls).SetInt("MultiplayerControls", 1));
}

void HowToPlayOverlay::Init(GameStateParameters& parameters) {
    if (parameters.Has("MultiplayerControls")) current = kFirstMultiplayerSlide;
}

void HowToPlayOverlay::Load(GameStateParameters& parameters) {
    const auto topic = static_cast<HowToPlayTopic>(parameters.GetInt("Topic"));
    unopenedMenu =
        std::make_unique<Menu>(topic == HowToPlayTopic::Controls ? "HowToPlayControls" : "HowToPlayGamePlay");
    unopenedMenu->SetSizeMode(Menu::SizeMode::Reference);
    unopenedMenu->SetModal(true);
    slides = BuildHowToPlaySlides(*unopenedMenu, topic);
    AddContinueButton(*unopenedMenu, VPoint(750, 475))->SetFlags(MenuItem::kEnabled, false);
}

void HowToPlayOverlay::Start(GameStateParameters&) {
    ShowCurrentSlide();
    menu = MenuManager::Instance().PushMenu(std::move(unopenedMenu));
    menu->SetVisible(true);
}

void HowToPlayOverlay::Exit() {
    OverlayFlag::Instance().open = false;
    if (!menu) return;
    menu->SetVisible(false);
    MenuManager::Instance().ReleaseMenu(menu);
}

void HowToPlayOverlay::Update(float dt) {
    secondsOpen += dt;
    MenuManager::Instance().Update(dt);
    HandleInput(dt);
    UpdateCameras(dt);
}

bool HowToPlayOverlay::HandleInput(float) {
    if (secondsOpen <= kSecondsBeforeInput || current == slides.size() || !IsActionOn(GameAction::kMenuForward))
        return false;

    if (++current < slides.size()) {
        ShowCurrentSlide();
    } else {
        RequestPop();
        MessageServer::Instance().SendMessage(kHowToPlayClosedMessage);
    }
    return true;
}

void HowToPlayOverlay::ShowCurrentSlide() {
    for (std::size_t i = 0; i < slides.size(); ++i) slides[i]->SetVisible(i == current);
}

}  // namespace tavrolo
