#pragma once

#include "game/services/state/game_state.h"

namespace tavrolo {

/// A plain list of the languages. It takes the selected one when the player confirms, or after ten seconds, and goes
/// on to the splash screen. Only a configuration that names it as the first state leads here.
class LanguageSelectState : public GameState {
public:
    void Init(GameStateParameters& parameters) override;
    void Load(GameStateParameters&) override {}
    void Start(GameStateParameters&) override { secondsShown = 0; }
    void Exit() override {}

    bool HandleInput(float dt) override;
    void Update(float dt) override;
    void Render() override;

private:
    void Choose();

    int selection = 0;
    float secondsShown = 0;
    bool chosen = false;
};

}  // namespace tavrolo
