#pragma once

#include "game/frontend/screens/ring_screen.h"

namespace tavrolo {

/// Gives all players the device for the coming dance, and leads on as the game mode requires.
class ControlsSelectScreen : public RingScreen {
public:
    explicit ControlsSelectScreen(FrontEndHost& host) : RingScreen(host, "ControlSelectPcMenu", ScreenId::MainMenu) {
        resetsOnEnter = false;
        showsCursorOnEnter = false;
    }

    void Enter(ScreenId previous) override;
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    /// Its back button stands a little higher than on the other rings.
    void Build() override;
    void FillRing() override;
    void GoBack() override;
    void ChooseKeyboard();
    void LeadOn();

    bool multiplayerKeyboardNoteShown = false;
};

}  // namespace tavrolo
