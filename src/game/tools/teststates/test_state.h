#pragma once

#include "game/services/state/game_state.h"

namespace orvandel {
class RenderDevice;
}

namespace tavrolo {

/// What the developer's states share: each hears every message from its making on, and most need no loading step.
/// Destroying one leaves the message server, as any listener does.
class TestState : public GameState, public MessageListener {
public:
    TestState();

    void Load(GameStateParameters&) override {}
    void Start(GameStateParameters&) override {}
    bool OnMessage(MessageId, const Variant&) override { return false; }

protected:
    /// Starts a frame on the window, cleared to black.
    static RenderDevice& ClearWindow();
};

}  // namespace tavrolo
