#pragma once

#include <array>

#include "game/services/state/game_state.h"

namespace tavrolo {

class MenuImage;

/// The first state of a normal start: fades the makers' logos in and out, and then switches to the main menu.
class SplashScreenState : public GameState {
public:
    void Init(GameStateParameters& parameters) override;
    void Load(GameStateParameters& parameters) override;
    void Start(GameStateParameters& parameters) override;
    void Exit() override;
    bool HandleInput(float) override { return false; }
    void Update(float dt) override;
    void Render() override;

private:
    void ShowNextLogo();

    std::array<MenuImage*, 2> logos{};  // Owned by their menu.
    std::size_t current = 0;
    float secondsShown = 0;
    float alpha = 0;
    bool fadingOut = false;
};

}  // namespace tavrolo
