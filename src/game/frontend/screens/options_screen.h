#pragma once

#include "game/frontend/screens/ring_screen.h"

namespace tavrolo {

/// The way to the settings, the high scores, the help and the credits.
class OptionsScreen : public RingScreen {
public:
    explicit OptionsScreen(FrontEndHost& host) : RingScreen(host, "OptionMenu", ScreenId::MainMenu) {}

    bool OnMessage(MessageId id, const Variant& data) override;

private:
    void FillRing() override;
    void GoBack() override;
};

}  // namespace tavrolo
