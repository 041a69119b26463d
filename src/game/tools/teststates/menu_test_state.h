#pragma once

#include "game/tools/teststates/test_state.h"

namespace tavrolo {

class Menu;

/// Builds a small menu in code (a panel with a header, some text and two focusable answers) and draws it with two
/// lines of formatted text, to check the menu framework and non-ASCII glyphs without any cast.
class MenuTestState : public TestState {
public:
    void Init(GameStateParameters& parameters) override;
    void Exit() override;
    void Update(float dt) override;
    void Render() override;

private:
    /// The menu manager's, from `Init` to `Exit`.
    Menu* menu = nullptr;
};

}  // namespace tavrolo
