#pragma once

#include <string_view>

#include "engine/foundation/string.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class MenuItem;

/// What the listeners of an action receive: `data.GetPointer<MenuMessage>()`. It lives until they return.
struct MenuMessage {
    static constexpr int kNoParameter = -1;

    MenuItem* item = nullptr;
    String argument;
    int parameter = kNoParameter;
};

/// Broadcasts the commands of an action string in order. Commands are separated by ';'; each is a message name and,
/// after the first blank, its argument. The text is copied, so a listener may rewrite the action that is running.
void RunActions(MenuItem* item, std::string_view actions, int parameter = MenuMessage::kNoParameter);

}  // namespace tavrolo
