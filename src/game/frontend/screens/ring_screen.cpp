#include "game/frontend/screens/ring_screen.h"

#include "engine/data/messages/message_server.h"

namespace tavrolo {

void RingScreen::Build() {
    ringMenu = menu->Add<RingMenu>();
    AddPulsingOrnament();
    AddRingBackButton();
}

void RingScreen::Enter(ScreenId previous) {
    ringMenu->ClearEntries();
    FillRing();
    MenuScreen::Enter(previous);
}

bool RingScreen::OnMessage(MessageId id, const Variant& data) {
    if (IsMessage(id, "tavrolo/mainmenu/continue")) ringMenu->PressCurrent();
    return MenuScreen::OnMessage(id, data);
}

void RingScreen::AddEntries(std::span<const RingEntry> entries) {
    for (const RingEntry& entry : entries) ringMenu->AddEntry(entry.textId, entry.action);
}

}  // namespace tavrolo
