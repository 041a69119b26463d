#pragma once

#include "game/frontend/screens/ring_screen.h"

namespace tavrolo {

/// Lists the sizes that the screen offers, and stores the chosen one for the next start.
class ResolutionOptionsScreen : public RingScreen {
public:
    explicit ResolutionOptionsScreen(FrontEndHost& host) : RingScreen(host, "ResolutionOptionMenu", ScreenId::Options) {
        consumesBackMessage = true;
    }

    bool OnMessage(MessageId id, const Variant& data) override;

private:
    void FillRing() override;
};

}  // namespace tavrolo
