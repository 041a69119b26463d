#pragma once

#include "game/frontend/screens/ring_screen.h"

namespace tavrolo {

/// Offers the slides that teach the game, for each device.
class HowToPlayScreen : public RingScreen {
public:
    explicit HowToPlayScreen(FrontEndHost& host) : RingScreen(host, "HowToPlayMenu", ScreenId::Options) {
        consumesBackMessage = true;
    }

    bool OnMessage(MessageId id, const Variant& data) override;

private:
    void FillRing() override;
};

}  // namespace tavrolo
