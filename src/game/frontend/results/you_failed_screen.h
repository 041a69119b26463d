#pragma once

#include "game/frontend/results/result_panel.h"

namespace tavrolo {

/// The panel after a failed song. A career without any score has no stage map to continue to, so there it asks whether
/// to go to the main menu, and switches state itself. The owner hosts the message box.
class YouFailedScreen final : public ResultPanel {
public:
    explicit YouFailedScreen(ResultPanelOwner& owner);

    bool OnMessage(MessageId id, const Variant& data) override;

private:
    void Arrange() override;
    void OnContinuePressed() override;
    void SetAsking(bool on);

    bool asking = false;
};

}  // namespace tavrolo
