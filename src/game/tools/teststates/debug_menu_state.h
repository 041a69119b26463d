#pragma once

#include <vector>

#include "engine/foundation/math/vector.h"
#include "game/frontend/overlays/balance_board_calibration.h"
#include "game/menu/text_entry.h"
#include "game/tools/teststates/debug_menu_options.h"
#include "game/tools/teststates/test_state.h"

namespace tavrolo {

/// The developer's start screen: pick a level, a song and a control, and start a dance with them. C asks for the
/// customization screen, T opens a four-letter name entry whose result goes to the trace.
class DebugMenuState : public TestState {
public:
    DebugMenuState();

    void Init(GameStateParameters& parameters) override;
    void Exit() override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    void Render() override;
    bool OnMessage(MessageId id, const Variant& data) override;

    const std::vector<DebugMenuOption>& GetOptions() const { return options; }
    unsigned GetSelectedOption() const { return selectedOption; }
    bool IsNameEntryActive() const { return nameEntry.IsActive(); }

private:
    /// Every option goes back to its first value; the highlighted line stays.
    void BuildOptions();
    void StartDance() const;

    unsigned selectedOption = 0;
    std::vector<DebugMenuOption> options;
    /// The window's size over the size that the layout is drawn for.
    Vector2 scale;
    BalanceBoardCalibration calibration;
    TextEntry nameEntry;
    bool balanceBoardAvailable = false;
};

}  // namespace tavrolo
