#pragma once

#include <span>

#include "game/frontend/screens/menu_screen.h"
#include "game/menu/items/ring_menu.h"

namespace tavrolo {

struct RingEntry {
    int textId;
    const char* action;
};

/// A screen whose choices lie on a ring round the ornament.
class RingScreen : public MenuScreen {
public:
    /// Fills the ring anew.
    void Enter(ScreenId previous) override;
    bool OnMessage(MessageId id, const Variant& data) override;

    RingMenu& GetRing() const { return *ringMenu; }

protected:
    using MenuScreen::MenuScreen;

    /// The ring, the ornament and the back button.
    void Build() override;
    /// In the corner, unless overridden.
    virtual void AddRingBackButton() { AddCornerBackButton(); }
    /// Adds the entries of this visit to the empty ring.
    virtual void FillRing() = 0;

    void AddEntries(std::span<const RingEntry> entries);

    RingMenu* ringMenu = nullptr;
};

}  // namespace tavrolo
