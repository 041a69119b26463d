#pragma once

#include "game/frontend/screens/ring_screen.h"
#include "game/services/rules/game_types.h"

namespace tavrolo {

/// Asks whether the players dance against or with each other, and then how many they are.
class MultiplayerModeScreen : public RingScreen {
public:
    explicit MultiplayerModeScreen(FrontEndHost& host) : RingScreen(host, "MultiplayerModeMenu", ScreenId::MainMenu) {
        resetsOnEnter = false;
        showsCursorOnEnter = false;
    }

    /// Starts the count's popup afresh; the ring keeps its state, of which `Leave` drops the focus.
    void Enter(ScreenId previous) override;
    void Leave(ScreenId next) override;
    /// The back key counts on the controller of the player who leads the menus.
    bool HandleInput(float dt) override;
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    void Build() override;
    void FillRing() override;
    void AskForPlayerCount(GameMode mode);

    Menu* countPopup = nullptr;
};

}  // namespace tavrolo
