#include "game/menu/menu_item.h"

#include <algorithm>

#include "engine/data/object/serializer.h"
#include "game/menu/menu_manager.h"
#include "game/menu/register_classes.h"

namespace tavrolo {
namespace {

void SerializeBit(Serializer& serializer, std::string_view key, unsigned& bits, unsigned bit) {
    bool on = (bits & bit) != 0;
    serializer.Field(key, on);
    bits = on ? bits | bit : bits & ~bit;
}

}  // namespace

MenuItem::MenuItem(const MenuItem& other)
    : Object(other),
      previous(other.previous),
      next(other.next),
      dropsFocusOffCursor(other.dropsFocusOffCursor),
      clickSound(other.clickSound),
      refusalSound(other.refusalSound),
      flags(other.flags),
      index(other.index),
      focused(other.focused),
      layout(other.layout),
      actions(other.actions) {
    for (const auto& child : other.children) {
        if (auto copy = MenuItemFactory::Instance().Clone(*child)) Adopt(std::move(copy));
    }
    for (const auto& effect : other.effects) {
        const auto event = std::find(other.triggered.begin(), other.triggered.end(), effect.get());
        const auto trigger =
            event == other.triggered.end() ? MenuEvent::None : static_cast<MenuEvent>(event - other.triggered.begin());
        if (auto copy = MenuEffectFactory::Instance().Clone(*effect)) Adopt(std::move(copy), trigger);
    }
}

MenuItem* MenuItem::Adopt(std::unique_ptr<MenuItem> child) {
    child->parent = this;
    InvalidateLayout();
    return children.emplace_back(std::move(child)).get();
}

bool MenuItem::AddChild(MenuItem& item) {
    if (!item.parent) return false;
    Adopt(item.parent->RemoveChild(&item));
    return true;
}

std::unique_ptr<MenuItem> MenuItem::RemoveChild(const MenuItem* child) {
    const auto found = std::ranges::find(children, child, &std::unique_ptr<MenuItem>::get);
    if (found == children.end()) return nullptr;

    std::unique_ptr<MenuItem> removed = std::move(*found);
    children.erase(found);
    removed->parent = nullptr;
    return removed;
}

MenuItem* MenuItem::FindChild(std::string_view name, bool deep) const {
    for (const auto& child : children) {
        if (name == child->GetName()) return child.get();
    }
    if (!deep) return nullptr;
    for (const auto& child : children) {
        if (MenuItem* found = child->FindChild(name, true)) return found;
    }
    return nullptr;
}

bool MenuItem::IsDescendantOf(const MenuItem* ancestor) const {
    return parent && (parent == ancestor || parent->IsDescendantOf(ancestor));
}

void MenuItem::SetVisible(bool visible) {
    if (HasFlag(kVisible) == visible) return;
    SetFlags(kVisible, visible);
    if (visible) {
        FireShown();
    } else {
        FireEvent(MenuEvent::Hidden);
    }
}

// Wherever an action may run, children are walked by index: a listener may add some.
void MenuItem::FireShown() {
    FireEvent(MenuEvent::Shown);
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->HasFlag(kVisible)) children[i]->FireShown();
    }
}

bool MenuItem::IsVisible() const {
    return HasFlag(kVisible) && (!parent || parent->IsVisible());
}

MenuEffect* MenuItem::Adopt(std::unique_ptr<MenuEffect> effect, MenuEvent trigger) {
    effect->owner = this;
    if (trigger != MenuEvent::None) triggered[static_cast<int>(trigger)] = effect.get();
    return effects.emplace_back(std::move(effect)).get();
}

MenuEffect* MenuItem::AddEffectByName(std::string_view className) {
    std::unique_ptr<MenuEffect> effect = MenuEffectFactory::Instance().Create(className);
    return effect ? AddEffect(std::move(effect)) : nullptr;
}

void MenuItem::RemoveEffect(const MenuEffect* effect) {
    std::ranges::replace(triggered, effect, nullptr);
    std::erase_if(effects, [effect](const auto& owned) { return owned.get() == effect; });
}

void MenuItem::FireEvent(MenuEvent event, int parameter) {
    OnEvent(event);
    if (const String& action = GetEventAction(event); !action.empty()) RunActions(this, action, parameter);
    if (MenuEffect* effect = triggered[static_cast<int>(event)]) effect->Trigger();
}

void MenuItem::Serialize(Serializer& serializer) {
    {
        const Serializer::Group group(serializer, "Layout");
        SerializeBit(serializer, "AbsolutePosition", layout.flags, kAbsolutePosition);
        SerializeBit(serializer, "NewBlock", layout.flags, kNewBlock);
        SerializeBit(serializer, "IgnoreChildren", layout.flags, kIgnoreChildren);
        SerializeAlign(serializer, "Align", layout.align);
        SerializeAlign(serializer, "Anchor", layout.anchor);
    }
    {
        const Serializer::Group group(serializer, "Area");
        layout.area.Serialize(serializer);
    }
    serializer.Field("Scale", layout.scale);
    serializer.Field("Angle", layout.angle);
    SerializeBit(serializer, "Visible", flags, kVisible);
    if (serializer.IsReading()) InvalidateLayout();
}

void MenuItem::SerializePiece(Serializer& serializer, std::string_view key, MenuItem& piece) {
    const Serializer::Group group(serializer, key);
    piece.Serialize(serializer);
}

void MenuItem::ResetEffects() {
    for (const auto& effect : effects) effect->Reset();
    for (const auto& child : children) child->ResetEffects();
}

bool MenuItem::HandleInput(float dt) {
    if (!IsVisible()) return false;
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->HandleInput(dt)) break;
    }
    return false;
}

void MenuItem::OnEvent(MenuEvent event) {
    if (event != MenuEvent::Pressed || !IsFocusable()) return;
    MenuManager::Instance().PlayUiSound(HasFlag(kRefuses) ? refusalSound : clickSound);
}

MenuItem* MenuItem::GetNavigationTarget(NavigationDirection direction) {
    return parent ? parent->GetNavigationTarget(direction) : nullptr;
}

}  // namespace tavrolo
