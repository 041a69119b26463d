#pragma once

#include <string_view>

#include "engine/data/object/factory.h"
#include "game/menu/menu_item.h"

namespace tavrolo {

using MenuItemFactory = Factory<MenuItem>;
using MenuEffectFactory = Factory<MenuEffect>;

/// Lets both menus and casts make the item by name.
template <class T>
void RegisterMenuItem(std::string_view className) {
    MenuItemFactory::Instance().Register<T>(className);
    Factory<Object>::Instance().Register<T>(className);
}

/// Registers this layer's items and effects.
void RegisterMenuClasses();

}  // namespace tavrolo
