#pragma once

#include <memory>
#include <vector>

#include "game/frontend/overlays/how_to_play_slides.h"
#include "game/menu/menu.h"
#include "game/services/rules/game_types.h"
#include "game/services/state/game_state.h"

namespace tavrolo {

inline constexpr const char* kHowToPlayClosedMessage = "HowToPlay/Close";

/// A short series of slides over the running state, which draws the open menus. After the last one it pops itself
/// and broadcasts `kHowToPlayClosedMessage`. A request to open it is dropped while it is open.
class HowToPlayOverlay : public GameState {
public:
    /// How the game is played, in words that suit the device.
    static void OpenGamePlay(DeviceType device);

    /// The controls of each device; or only the last two slides, which end with those of two players at one keyboard.
    static void OpenControls();
    static void OpenMultiplayerControls();
    /// From the request until it has left.
    static bool IsOpen();

    void Init(GameStateParameters& parameters) override { ReadParameters(parameters); }
    void Load(GameStateParameters& parameters) override;
    void Start(GameStateParameters& parameters) override;
    void Exit() override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    void Render() override {}

private:
    /// True when it is to start at the controls of two players.
    bool ReadParameters(GameStateParameters& parameters);
    void ShowCurrentSlide();

    std::unique_ptr<Menu> unopenedMenu;  // From `Load` to `Start`.
    Menu* menu = nullptr;
    HowToPlayTopic topic = HowToPlayTopic::Controls;
    std::vector<MenuItem*> slides;
    std::size_t current = 0;
};

}  // namespace tavrolo
