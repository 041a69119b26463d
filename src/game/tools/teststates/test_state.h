#pragma once

#include "game/services/state/game_state.h"

namespace tavrolo {

/// What the developer's states share: each hears every message from its making on, and most need no loading step.
/// Destroying one leaves the message server, as any listener does.
class TestState : public GameState, public MessageListener {
public:
    TestState();

    void Load(GameStateParameters&) override {}
    void Start(GameStateParameters&) override {}
    bool OnMessage(MessageId, const Variant&) override { return false; }
};

}  // namespace tavrolo
