#pragma once

#include "game/frontend/screens/ring_screen.h"

namespace tavrolo {

/// The eight careers. An empty slot begins a new one; one in use can be continued or deleted.
class SaveSlotSelectionScreen : public RingScreen {
public:
    explicit SaveSlotSelectionScreen(FrontEndHost& host)
        : RingScreen(host, "SaveSlotSelectionMenu", ScreenId::MainMenu) {
        consumesBackMessage = true;
        showsCursorOnEnter = false;
    }

    void Create() override;
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    void Build() override;
    void FillRing() override;
    void ChooseSlot(int slot);
    void UseSlot();
    void DeleteSlot();

    Menu* slotPopup = nullptr;
    MenuButton* popupBack = nullptr;
    /// Never shown: the popup's choices are its texts.
    MenuButton* popupContinue = nullptr;
};

}  // namespace tavrolo
