#include "game/menu/menu.h"

#include "engine/data/cast/cast_tree.h"
#include "engine/data/object/serializer.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/render/device/render_state.h"
#include "game/menu/menu_input.h"
#include "game/menu/register_classes.h"

namespace tavrolo {
namespace {

constexpr int kHighestItemNumber = 1000;

bool TakesInput(const MenuItem& item) {
    return item.IsFocusable() && item.IsVisible();
}

bool IsSelectable(const MenuItem* item) {
    return TakesInput(*item) && item->HasFlag(MenuItem::kEnabled);
}

MenuItem* FindHit(MenuItem& item, const Vector2& pixel) {
    for (int i = 0; i < item.GetChildCount(); ++i) {
        if (MenuItem* hit = FindHit(*item.GetChild(i), pixel)) return hit;
    }
    return TakesInput(item) && item.HitTest(pixel) ? &item : nullptr;
}

}  // namespace

Menu::Menu(String name) : Object(std::move(name)), cast(GetName()) {
    root.SetLayoutFlags(MenuItem::kIgnoreChildren);
    SetSizeMode(SizeMode::FullScreen);
    cast.SetFileName("[PP]/Common/Menu/Screens/" + GetName());
    cast.AddMember(this);
}

void Menu::Load() {
    CastManager::Instance().GetTree().Load(cast);
    const int first = GetFirstSelectableIndex();
    if (focusedItem) focusedItem->focused = false;
    focusedItem = first < 0 ? nullptr : items[first];
    if (focusedItem) focusedItem->focused = true;
}

void Menu::Serialize(Serializer& serializer) {
    const Serializer::Group group(serializer, "Menu");
    if (serializer.Field("Size", sizeMode) && serializer.IsReading()) SetSizeMode(sizeMode);
    bool visible = IsVisible();
    serializer.Field("Visible", visible);
    SetVisible(visible);
}

MenuItem* Menu::Adopt(std::unique_ptr<MenuItem> item, MenuItem* parent, bool addToCast) {
    item->SetName(MakeItemName());
    if (addToCast) cast.AddMember(item.get());
    item->index = GetItemCount();
    items.push_back(item.get());
    MenuItem* added = (parent ? parent : &root)->AddChild(std::move(item));
    added->OnAddedToMenu(*this);
    return added;
}

String Menu::MakeItemName() const {
    for (int number = 1;; ++number) {
        String name = String::CreateFormatted("%s_%i", GetName().CStr(), number);
        if (number == kHighestItemNumber || !cast.FindMember(name)) return name;
    }
}

MenuItem* Menu::CreateItem(std::string_view className, MenuItem* parent) {
    std::unique_ptr<MenuItem> item = MenuItemFactory::Instance().Create(className);
    return item ? AddItem(std::move(item), parent) : nullptr;
}

MenuItem* Menu::FindItem(std::string_view name, MenuItem* start) {
    if (!start) start = &root;
    if (name == start->GetName()) return start;
    for (int i = 0; i < start->GetChildCount(); ++i) {
        if (MenuItem* found = FindItem(name, start->GetChild(i))) return found;
    }
    return nullptr;
}

int Menu::GetFirstSelectableIndex() const {
    const auto found = std::ranges::find_if(items, IsSelectable);
    return found == items.end() ? -1 : (*found)->GetIndex();
}

int Menu::GetNextSelectableIndex(int index) const {
    for (int distance = 1; distance <= GetItemCount(); ++distance) {
        const int candidate = (index + distance) % GetItemCount();
        if (IsSelectable(items[candidate])) return candidate;
    }
    return index;
}

void Menu::SetFocus(MenuItem* item, MenuEvent event) {
    if (item == focusedItem) return;
    ClearFocus();
    // A listener may have passed the focus on already.
    if (focusedItem || !item) return;
    focusedItem = item;
    item->focused = true;
    item->FireEvent(event);
}

void Menu::SetFocusByName(std::string_view name, MenuEvent event) {
    SetFocus(FindItem(name), event);
}

void Menu::ClearFocus() {
    MenuItem* lost = std::exchange(focusedItem, nullptr);
    if (!lost) return;
    lost->focused = false;
    lost->FireEvent(MenuEvent::FocusLost);
}

void Menu::FireOnFocused(MenuEvent event) {
    if (focusedItem) focusedItem->FireEvent(event);
}

void Menu::Reset() {
    ClearFocus();
    root.ResetEffects();
}

void Menu::SetSizeMode(SizeMode mode) {
    sizeMode = mode;
    switch (mode) {
    case SizeMode::FullScreen: root.Place(FRect(0, 0, 100, 100)); break;
    case SizeMode::SafeArea: root.Place(FRect(7.8f, 9.6f, 84.4f, 80.8f)); break;
    case SizeMode::Reference:
        root.Place({FPoint(50, 50), {kReferenceScreenSize, Unit::VirtualX}}, Align::Center);
        break;
    }
}

MenuItem* Menu::HitTest(const Vector2& pixel) {
    return FindHit(root, pixel);
}

bool Menu::IsCursorOverItem() {
    return MouseCursor::Instance().IsVisible() && HitTest(GetCursorPosition());
}

void Menu::LayOut() {
    root.LayOutTree();
    root.UpdateWorldTransforms();
}

bool Menu::HandleInput(float dt) {
    suppressed.reset();
    if (!inputEnabled) return false;
    if (!active) return modal;
    if (!IsVisible()) return false;
    if (root.HandleInput(dt)) return true;
    if (items.empty()) return false;

    FollowCursor();
    FireInputEvent(MenuEvent::Focused);
    if (IsActionOn(GameAction::kMenuPressedEvent)) FireInputEvent(MenuEvent::Pressed);
    if (IsActionOn(GameAction::kMenuPressed)) FireInputEvent(MenuEvent::Held);
    if (IsActionOn(GameAction::kMenuRelease)) FireInputEvent(MenuEvent::Activated);
    return true;
}

void Menu::FollowCursor() {
    const Vector2 position = GetCursorPosition();
    const bool moved = position != std::exchange(lastCursorPosition, position);
    if (!moved || !MouseCursor::Instance().IsVisible()) return;

    MenuItem* hit = HitTest(position);
    if (hit || (focusedItem && focusedItem->dropsFocusOffCursor)) SetFocus(hit);
}

// Looks at the focus afresh, since the action of the event before may have moved it or disabled the item.
void Menu::FireInputEvent(MenuEvent event) {
    if (focusedItem && TakesInput(*focusedItem) && !suppressed[static_cast<int>(event)]) focusedItem->FireEvent(event);
}

bool Menu::Update(float dt) {
    if (!active) return false;
    root.UpdateEffectsOfTree(dt);
    LayOut();
    root.UpdateTree(dt);
    return modal;
}

void Menu::Draw() {
    if (root.HasFlag(MenuItem::kLayoutDirty)) LayOut();
    const RenderState::Blending blending;
    root.DrawTree(renderer);
}

}  // namespace tavrolo
