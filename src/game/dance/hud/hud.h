#pragma once

#include "engine/foundation/singleton.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class Menu;

/// What is drawn over a dance. It is an ordinary open menu, named "Hud", which the `MenuManager` updates and draws and
/// in which the others make the items that they feed. The items die with it.
class Hud : public Singleton<Hud> {
public:
    /// Nothing to prepare: the menu is made in `Load`.
    void Init() {}
    void Load();
    void Start();
    /// The items step themselves as the menu updates them.
    void Update(float /*dt*/) {}
    void Unload();

    /// An inactive HUD stands still, but is drawn.
    void SetActive(bool active);

    /// Null outside `Load` and `Unload`.
    Menu* GetMenu() const { return menu; }

private:
    Menu* menu = nullptr;
};

}  // namespace tavrolo
