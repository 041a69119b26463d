#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/foundation/critical_section.h"
#include "engine/foundation/singleton.h"
#include "game/menu/menu.h"
#include "game/services/audio/sound_description.h"

namespace tavrolo {

/// Owns the open menus, as a stack, and runs them: input and updates from the top down, drawing from the bottom up.
/// A menu that is not to be open is a plain `std::unique_ptr<Menu>`, which its owner runs or pushes later.
///
/// Any thread may call, and so may an action that a menu is running. The lock does not cover the items: to change an
/// open menu while the main thread may be running it, hold `GetLock()`.
class MenuManager : public Singleton<MenuManager> {
public:
    MenuManager();
    ~MenuManager();

    /// Registers the menus' sounds, and loads the pictures that most of them use so that these stay in memory.
    void Initialize();
    void Shutdown();

    void PlayUiSound(UiSound sound) const;
    /// One of the ticks that mark a move of the focus.
    void PlayHighlightSound() const;

    /// Opens an empty menu on top. Its cast is not read until `Menu::Load`.
    Menu* CreateMenu(String name, bool visible);
    Menu* PushMenu(std::unique_ptr<Menu> menu);
    void BringToTop(const Menu* menu);
    /// Hands an open menu back; null for any other.
    std::unique_ptr<Menu> RemoveMenu(const Menu* menu);

    /// Deletes an open menu at the end of the next update, and clears the pointer. Otherwise does nothing.
    void ReleaseMenu(Menu*& menu);
    void ReleaseMenuByName(std::string_view name);
    /// Deletes every open menu at once.
    void Clear();
    void Reset() { Clear(); }

    /// The lowest open menu of that name that has not been released, or null.
    Menu* FindMenu(std::string_view name) const;
    Menu* GetTopVisibleMenu() const;
    int CountVisibleMenus() const;

    /// True when a menu took the input. `Update` begins with it.
    bool HandleInput(float dt);
    /// Also steps the `AudioPlayer`.
    void Update(float dt);
    void Draw();

    CriticalSection& GetLock() const { return section; }

private:
    bool IsOpen(const Menu* menu) const;
    bool RunFromTop(bool (Menu::*step)(float), float dt);

    mutable CriticalSection section;
    std::vector<std::unique_ptr<Menu>> menus;
    std::vector<const Menu*> released;
    std::vector<Ref<Texture>> sharedTextures;
    SoundId clickId = kNoSound;
    SoundId clickNegativeId = kNoSound;
};

}  // namespace tavrolo
