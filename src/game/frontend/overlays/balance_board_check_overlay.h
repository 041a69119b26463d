#pragma once

#include "game/frontend/overlays/balance_board_calibration.h"
#include "game/services/state/game_state.h"

namespace tavrolo {

inline constexpr const char* kBoardCheckPassedMessage = "wbc calibration/success";
inline constexpr const char* kBoardCheckFailedMessage = "wbc calibration/fail";

/// Shows the calibration panel until the balance board reports an outcome. It then broadcasts one of the two messages
/// above, and pops itself.
class BalanceBoardCheckOverlay : public GameState, public MessageListener {
public:
    static void Push(bool functionCheck);

    void Init(GameStateParameters& parameters) override;
    void Load(GameStateParameters&) override { calibration.LoadTextures(); }
    void Start(GameStateParameters&) override {}
    void Exit() override { calibration.ReleaseTextures(); }
    void Update(float dt) override;
    void Render() override;
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    BalanceBoardCalibration calibration;
};

}  // namespace tavrolo
