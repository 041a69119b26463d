#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/data/object/object.h"
#include "game/menu/effects/menu_effect.h"
#include "game/menu/layout/align.h"
#include "game/menu/layout/transform_2d.h"
#include "game/menu/menu_event.h"
#include "game/menu/menu_message.h"

namespace tavrolo {

class Menu;
class MenuRenderer;

enum class NavigationDirection { Left, Right, Up, Down };
enum class UiSound { None, Click, ClickNegative };

/// A node of a menu or of the HUD: an area, placed within its parent's, that owns its children and its effects.
/// On its own it draws nothing and serves as a container.
///
/// Items never call their owners. An event runs the item's action string, which broadcasts messages.
class MenuItem : public Object {
public:
    enum Flag : unsigned {
        kVisible = 0x02,
        kFocusable = 0x04,
        kLayoutDirty = 0x10,
        kEnabled = 0x20,  ///< May be picked as a menu's first focus.
        kRefuses = 0x40,  ///< Answers a press with its second click sound; a text looks disabled.
    };

    enum LayoutFlag : unsigned {
        kAbsolutePosition = 0x04,  ///< Ignores its parent's transform, and does not widen its parent's bounds.
        kNewBlock = 0x10,          ///< Does not widen its parent's bounds.
        kIgnoreChildren = 0x20,    ///< No child widens its bounds.
    };

    MenuItem() = default;
    /// The copy has no parent. Children and effects are cloned through their factories.
    MenuItem(const MenuItem& other);
    MenuItem& operator=(const MenuItem&) = delete;

    // The tree. Children added here are not in the menu's list or cast: for that, use `Menu::Add`.

    template <class T>
    T* AddChild(std::unique_ptr<T> child) {
        return static_cast<T*>(Adopt(std::move(child)));
    }
    template <class T = MenuItem>
    T* AddChild(String name = {}) {
        T* child = AddChild(std::make_unique<T>());
        child->SetName(std::move(name));
        return child;
    }
    /// Takes over an item from the parent that it has. An item without one belongs to whoever made it, so it stays
    /// where it is, and the result is false.
    bool AddChild(MenuItem& item);
    /// Null when it is no child of this item.
    std::unique_ptr<MenuItem> RemoveChild(const MenuItem* child);

    MenuItem* GetParent() const { return parent; }
    int GetChildCount() const { return static_cast<int>(children.size()); }
    /// `T` must be the child's class.
    template <class T = MenuItem>
    T* GetChild(int childIndex) const {
        return static_cast<T*>(children[childIndex].get());
    }
    /// Searches the children first and, if `deep`, their subtrees afterwards.
    MenuItem* FindChild(std::string_view name, bool deep = false) const;
    bool IsDescendantOf(const MenuItem* ancestor) const;

    // Placement. `align` is the point of the item's bounds that lies at its position, and `anchor` the point of the
    // parent's area from which that position is measured. Every setter asks for a new layout.

    void Place(const URect& newArea, Align newAlign = Align::TopLeft, Align newAnchor = Align::TopLeft);
    void SetArea(const URect& value) { SetLayoutField(layout.area, value); }
    void SetPosition(const UVector2& value) { SetLayoutField(layout.area.position, value); }
    void SetSize(const UVector2& value) { SetLayoutField(layout.area.size, value); }
    void SetAlign(Align value) { SetLayoutField(layout.align, value); }
    void SetAnchor(Align value) { SetLayoutField(layout.anchor, value); }
    void SetScale(const Vector2& value) { SetLayoutField(layout.scale, value); }
    /// Degrees, anticlockwise.
    void SetAngle(float value) { SetLayoutField(layout.angle, value); }
    void SetLayoutFlags(unsigned bits, bool on = true);
    void InvalidateLayout();

    const URect& GetArea() const { return layout.area; }
    const UVector2& GetPosition() const { return layout.area.position; }
    const UVector2& GetSize() const { return layout.area.size; }
    /// The area at the origin, which is where `Draw` finds it.
    URect GetLocalArea() const { return {{}, layout.area.size}; }
    const Vector2& GetScale() const { return layout.scale; }

    // These three go by the latest layout.
    const Matrix3x3& GetWorldTransform() const { return layout.world; }
    const Vector2& GetPixelSize() const { return layout.pixelSize; }
    bool HitTest(const Vector2& pixel, float margin = 0) const;

    // State.

    void SetFlags(unsigned bits, bool on) { flags = on ? flags | bits : flags & ~bits; }
    bool HasFlag(unsigned bit) const { return (flags & bit) != 0; }
    void SetFocusable(bool on = true) { SetFlags(kFocusable, on); }
    bool IsFocusable() const { return HasFlag(kFocusable); }
    bool IsFocused() const { return focused; }
    /// A change fires `Hidden` on the item, or `Shown` on it and on the descendants that show with it.
    void SetVisible(bool visible);
    /// True when the item and all its ancestors are.
    bool IsVisible() const;

    // Effects and events.

    /// The effect becomes the one that `trigger` triggers.
    template <class T>
    T* AddEffect(std::unique_ptr<T> effect, MenuEvent trigger = MenuEvent::None) {
        return static_cast<T*>(Adopt(std::move(effect), trigger));
    }
    template <class T>
    T* AddEffect(MenuEvent trigger = MenuEvent::None) {
        return AddEffect(std::make_unique<T>(), trigger);
    }
    /// Null, with a report, for an unknown class.
    MenuEffect* AddEffectByName(std::string_view className);
    void RemoveEffect(const MenuEffect* effect);

    /// See `RunActions` for the syntax.
    void SetEventAction(MenuEvent event, String action) { actions[static_cast<int>(event)] = std::move(action); }
    const String& GetEventAction(MenuEvent event) const { return actions[static_cast<int>(event)]; }
    /// Calls `OnEvent`, runs the event's action, then triggers its effect.
    void FireEvent(MenuEvent event, int parameter = MenuMessage::kNoParameter);

    // For subclasses. `Update` and the drawing run inside a `UnitFrame` of the item's size.

    void Serialize(Serializer& serializer) override;
    virtual void ResetEffects();
    /// Offers the input to the children until one takes it. Even then the result is false, so the menu's own step runs.
    virtual bool HandleInput(float dt);
    virtual void Update(float /*dt*/) {}
    virtual void Draw(MenuRenderer& /*renderer*/) {}
    virtual void DrawAfterChildren(MenuRenderer& /*renderer*/) {}
    /// A focusable item clicks when pressed.
    virtual void OnEvent(MenuEvent event);
    /// The item, this one or an ancestor, that has a use of its own for the direction; or null.
    virtual MenuItem* GetNavigationTarget(NavigationDirection direction);
    virtual Menu* GetMenu() { return parent ? parent->GetMenu() : nullptr; }
    /// Called once the menu has listed the item and placed it in its tree; an item that makes items of its menu makes
    /// them here, so that one made anywhere else lists nothing with a menu that does not hold it.
    virtual void OnAddedToMenu(Menu& /*menu*/) {}

    // The passes over a subtree, which the menu starts at its root.

    /// Returns the bounds, in the parent's pixels.
    FloatRect LayOutTree(const Vector2& parentSize = {});
    void UpdateWorldTransforms(const Matrix3x3& parentWorld = {});
    void UpdateEffectsOfTree(float dt);
    void UpdateTree(float dt);
    void DrawTree(MenuRenderer& renderer);

    /// The item's place in its menu's list.
    int GetIndex() const { return index; }

    /// Indices of the neighbours above and below, or -1.
    int previous = -1, next = -1;
    /// Gives up the focus when the cursor moves over empty space.
    bool dropsFocusOffCursor = false;
    UiSound clickSound = UiSound::Click;
    UiSound refusalSound = UiSound::ClickNegative;

protected:
    /// For an item that is made of others: one of them, as a group of its record.
    static void SerializePiece(Serializer& serializer, std::string_view key, MenuItem& piece);

private:
    friend class Menu;

    struct Layout {
        URect area;
        unsigned flags = 0;
        Align align = Align::TopLeft;
        Align anchor = Align::TopLeft;
        Vector2 scale{1, 1};
        float angle = 0;

        Vector2 pixelSize;
        Matrix3x3 local, world;
    };

    template <class T>
    void SetLayoutField(T& field, const T& value) {
        field = value;
        InvalidateLayout();
    }

    MenuItem* Adopt(std::unique_ptr<MenuItem> child);
    MenuEffect* Adopt(std::unique_ptr<MenuEffect> effect, MenuEvent trigger);
    void FireShown();

    MenuItem* parent = nullptr;
    unsigned flags = kVisible | kLayoutDirty | kEnabled;
    int index = 0;
    bool focused = false;
    Layout layout;
    std::vector<std::unique_ptr<MenuItem>> children;
    std::vector<std::unique_ptr<MenuEffect>> effects;
    std::array<String, kMenuEventCount> actions;
    std::array<MenuEffect*, kMenuEventCount> triggered{};
};

}  // namespace tavrolo
