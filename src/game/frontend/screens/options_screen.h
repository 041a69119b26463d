#pragma once

#include "game/frontend/screens/ring_screen.h"

namespace tavrolo {

class HighScoreScreen;

/// The way to the settings, the high scores, the help and the credits.
class OptionsScreen : public RingScreen {
public:
    explicit OptionsScreen(FrontEndHost& host) : RingScreen(host, "OptionMenu", ScreenId::MainMenu) {
        consumesBackMessage = true;
    }

    /// Decides, once for the screen's life, whether the ring leads to the choice of controls: only when the studio's
    /// training was under way as the front end was made.
    void Create() override;
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    void FillRing() override;
    void GoBack() override;
    HighScoreScreen& GetHighScoreScreen() const;

    bool offersControlsSelection = false;
};

}  // namespace tavrolo
