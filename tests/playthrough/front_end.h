#pragma once

#include "game/frontend/host/main_menu_state.h"
#include "game/frontend/screens/ring_screen.h"
#include "playthrough/playthrough.h"

namespace tavrolo {

/// Finds its way through the menus with the pointer, as a player does.
class FrontEnd : public Playthrough {
protected:
    static inline const EngineOptions kUnseen{.width = 1280, .height = 720, .graphics = false};

    /// Starts the game on the title page and goes on to the main ring.
    void LaunchToMainMenu(const EngineOptions& options = kUnseen);

    /// The front end must be the state on top.
    FrontEndHost& Host() { return Top<MainMenuState>()->GetHost(); }
    RingMenu& Ring() { return dynamic_cast<RingScreen&>(*Host().GetScreen(Host().GetCurrentScreen())).GetRing(); }
    static Menu& TopMenu();

    /// Steps until the screen is current and its items have grown to their size.
    [[nodiscard]] bool Reach(ScreenId screen);

    /// In pixels. `across` is a fraction of the item's width.
    static Vector2 PointOn(const MenuItem& item, float across = 0.5f);
    /// In pixels, for an item that is neither turned nor mirrored.
    static FloatRect PixelBox(const MenuItem& item);
    void PointAt(const MenuItem& item);
    void ClickOn(const MenuItem& item, float across = 0.5f);
    /// In the top menu.
    void ClickOn(std::string_view itemName);

    /// Turns the ring until an entry shows whose action begins like this, and points at it.
    void PointAtEntry(std::string_view action);
    /// Then presses Return.
    void Choose(std::string_view action);

    /// Fails unless every item of the top menu that can be chosen is on screen and wins the hit test at its centre.
    static void ExpectAllWithinReach();
};

}  // namespace tavrolo
