#pragma once

#include <bitset>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/data/cast/cast.h"
#include "game/menu/menu_item.h"
#include "game/menu/menu_renderer.h"

namespace tavrolo {

/// The top of a menu's tree.
class MenuRootItem : public MenuItem {
public:
    explicit MenuRootItem(Menu& menu) : menu(menu) {}

    Menu* GetMenu() override { return &menu; }

private:
    Menu& menu;
};

/// One screen of items, and the focus among them. Its owner adds and names the items in code; `Load` then lays the
/// cast "[PP]/Common/Menu/Screens/<name>" over them, and whatever is set after that wins.
///
///     auto* title = menu->Add<MenuText>("Container/Title", container);
///     title->Place(VRect(0, 40, 400, 50), Align::Top, Align::Top);
///     menu->Load();
class Menu : public Object {
public:
    enum class SizeMode {
        FullScreen,
        SafeArea,   ///< The screen less a margin.
        Reference,  ///< The reference screen, centred.
    };

    explicit Menu(String name);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    /// Then focuses the first selectable item, without events. A missing file leaves the items as they are.
    void Load();
    void Serialize(Serializer& serializer) override;

    /// Makes an item under `parent`, or under the root. An empty name leaves it the one that `AddItem` gives.
    template <class T = MenuItem>
    T* Add(String name = {}, MenuItem* parent = nullptr, bool addToCast = true) {
        T* item = AddItem(std::make_unique<T>(), parent, addToCast);
        if (!name.empty()) item->SetName(std::move(name));
        return item;
    }
    /// Names the item "<menu>_<n>", with the lowest n that no member of the cast has at present.
    template <class T>
    T* AddItem(std::unique_ptr<T> item, MenuItem* parent = nullptr, bool addToCast = true) {
        return static_cast<T*>(Adopt(std::move(item), parent, addToCast));
    }
    /// Null, with a report, for an unknown class.
    MenuItem* CreateItem(std::string_view className, MenuItem* parent = nullptr);

    /// Depth first from `start`, or from the root. Null when there is none.
    MenuItem* FindItem(std::string_view name, MenuItem* start = nullptr);
    /// Null too when the item is of another class.
    template <class T>
    T* Find(std::string_view name, MenuItem* start = nullptr) {
        return dynamic_cast<T*>(FindItem(name, start));
    }

    MenuItem* GetRoot() { return &root; }
    Cast& GetCast() { return cast; }
    int GetItemCount() const { return static_cast<int>(items.size()); }
    MenuItem* GetItem(int index) const { return items[index]; }
    /// Selectable is focusable, enabled and visible. -1 when no item is.
    int GetFirstSelectableIndex() const;
    /// Goes round the list; `index` itself when no other item is selectable.
    int GetNextSelectableIndex(int index) const;

    MenuItem* GetFocusedItem() const { return focusedItem; }
    /// Fires `FocusLost` on the item that had the focus, then `event` on the new one, which may be null.
    void SetFocus(MenuItem* item, MenuEvent event = MenuEvent::FocusGained);
    void SetFocusByName(std::string_view name, MenuEvent event = MenuEvent::FocusGained);
    void ClearFocus();
    void FireOnFocused(MenuEvent event);
    /// Keeps the current input step from firing the event.
    void SuppressEvent(MenuEvent event) { suppressed.set(static_cast<int>(event)); }
    /// Clears the focus and resets every effect.
    void Reset();

    void SetVisible(bool visible) { root.SetVisible(visible); }
    bool IsVisible() const { return root.IsVisible(); }
    void SetSizeMode(SizeMode mode);
    /// The menus below a visible modal one are not updated.
    void SetModal(bool on) { modal = on; }
    /// An inactive menu is only drawn.
    void SetActive(bool on) { active = on; }
    bool IsActive() const { return active; }
    void SetInputEnabled(bool on) { inputEnabled = on; }

    /// The focusable, visible item at the pixel. A child wins over its parent, and an earlier sibling over a later.
    MenuItem* HitTest(const Vector2& pixel);
    bool IsCursorOverItem();

    void LayOut();
    /// True when the menus below should get no input.
    bool HandleInput(float dt);
    /// True when the menus below should not be updated.
    bool Update(float dt);
    void Draw();

private:
    MenuItem* Adopt(std::unique_ptr<MenuItem> item, MenuItem* parent, bool addToCast);
    String MakeItemName() const;
    void FollowCursor();
    void FireInputEvent(MenuEvent event);

    MenuRootItem root{*this};
    MenuRenderer renderer;
    /// Not in the cast tree: a released menu lingers for a frame, and its successor may have the same name.
    Cast cast;
    std::vector<MenuItem*> items;
    MenuItem* focusedItem = nullptr;
    SizeMode sizeMode = SizeMode::FullScreen;
    Vector2 lastCursorPosition;
    std::bitset<kMenuEventCount> suppressed;
    bool modal = false;
    bool active = true;
    bool inputEnabled = true;
};

}  // namespace tavrolo
