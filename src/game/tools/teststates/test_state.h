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

protected:
    /// A pass on the window, which ends with this object and leaves the window to be resolved.
    class WindowScene : ::orvandel::NonCopyable {
    public:
        WindowScene();
        ~WindowScene();
    };

    /// Starts a pass on the window, cleared to black, that lasts as long as the result.
    [[nodiscard]] static WindowScene ClearWindow();
};

}  // namespace tavrolo
