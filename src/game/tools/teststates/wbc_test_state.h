#pragma once

#include "game/tools/teststates/test_state.h"

namespace tavrolo {

/// The balance-board test screen. No board reaches this build, so it stays black until the player leaves for the
/// main menu.
class WbcTestState : public TestState {
public:
    void Init(GameStateParameters&) override {}
    void Exit() override {}
    void Update(float dt) override;
    void Render() override;
};

}  // namespace tavrolo
