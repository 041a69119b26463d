#pragma once

#include "game/frontend/screens/ring_screen.h"

namespace tavrolo {

/// Opens the leaderboards overlay on the career's board or on a song's.
class LeaderboardsScreen : public RingScreen {
public:
    explicit LeaderboardsScreen(FrontEndHost& host)
        : RingScreen(host, "LeaderboardsSelectionMenu", ScreenId::MainMenu) {
        consumesBackMessage = true;
    }

    bool HandleInput(float /*dt*/) override { return HandleBackKey(); }
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    void FillRing() override;
};

}  // namespace tavrolo
