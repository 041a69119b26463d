#include "game/frontend/screens/ring_screen.h"

#include "engine/data/messages/message_server.h"

namespace tavrolo {

void RingScreen::Build() {
    ring = menu->Add<RingMenu>();
    AddPulsingOrnament();
    AddCornerBackButton();
}

void RingScreen::Enter(ScreenId previous) {
    ring->ClearEntries();
    FillRing();
    MenuScreen::Enter(previous);
}

bool RingScreen::OnMessage(MessageId id, const Variant& data) {
    if (IsMessage(id, "tavrolo/mainmenu/continue")) ring->PressCurrent();
    return MenuScreen::OnMessage(id, data);
}

void RingScreen::AddEntries(std::span<const RingEntry> entries) {
    for (const RingEntry& entry : entries) ring->AddEntry(entry.textId, entry.action);
}

}  // namespace tavrolo
