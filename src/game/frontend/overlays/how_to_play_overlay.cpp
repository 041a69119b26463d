#include "game/frontend/overlays/how_to_play_overlay.h"

#include <utility>

#include "engine/data/messages/message_server.h"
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

/// One overlay at a time, from the request to open it until it has left.
struct OverlayFlags : Singleton<OverlayFlags> {
    bool open = false;
    /// It takes input.
    bool armed = false;
    float secondsOpen = 0;

    void Reset(bool opening) {
        open = opening;
        armed = false;
        secondsOpen = 0;
    }
};

GameStateParameters About(HowToPlayTopic topic) {
    return GameStateParameters("HowToPlayOverlay").SetInt("Topic", static_cast<int>(topic));
}

void Open(const GameStateParameters& parameters) {
    OverlayFlags& flags = OverlayFlags::Instance();
    if (flags.open) return;
    flags.Reset(true);
    RequestPush(parameters);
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
    return OverlayFlags::Instance().open;
}

void HowToPlayOverlay::OpenControls() {
    Open(About(HowToPlayTopic::Controls));
}

void HowToPlayOverlay::OpenMultiplayerControls() {
    Open(About(HowToPlayTopic::Controls).SetInt("MultiplayerControls", 1));
}

bool HowToPlayOverlay::ReadParameters(GameStateParameters& parameters) {
    topic = static_cast<HowToPlayTopic>(parameters.GetInt("Topic"));
    const bool multiplayer = parameters.Has("MultiplayerControls");
    current = multiplayer ? kFirstMultiplayerSlide : 0;
    return multiplayer;
}

void HowToPlayOverlay::Load(GameStateParameters&) {
    unopenedMenu =
        std::make_unique<Menu>(topic == HowToPlayTopic::Controls ? "HowToPlayControls" : "HowToPlayGamePlay");
    menu = unopenedMenu.get();
    menu->SetSizeMode(Menu::SizeMode::Reference);
    menu->SetModal(true);
    slides = BuildHowToPlaySlides(*menu, topic);
    AddContinueButton(*menu, VPoint(750, 475))->SetFlags(MenuItem::kEnabled, false);
}

void HowToPlayOverlay::Start(GameStateParameters&) {
    ShowCurrentSlide();
    MenuManager::Instance().PushMenu(std::move(unopenedMenu));
    menu->SetVisible(true);
}

// Left without a start, the menu was never opened and goes with the overlay.
void HowToPlayOverlay::Exit() {
    MenuManager::Instance().ReleaseMenu(menu);
    OverlayFlags::Instance().Reset(false);
}

void HowToPlayOverlay::Update(float dt) {
    OverlayFlags& flags = OverlayFlags::Instance();
    flags.secondsOpen += dt;
    if (flags.secondsOpen > kSecondsBeforeInput) flags.armed = true;
    MenuManager::Instance().Update(dt);
    HandleInput(dt);
    UpdateCameras(dt);
}

bool HowToPlayOverlay::HandleInput(float) {
    if (!OverlayFlags::Instance().armed || current == slides.size() || !IsActionOn(GameAction::kMenuForward))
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
