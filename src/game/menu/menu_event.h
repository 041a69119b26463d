#pragma once

namespace tavrolo {

/// What can happen to a `MenuItem`. For each, an item may hold an action string and an effect to trigger.
enum class MenuEvent {
    None = 0,
    FocusGained = 1,
    FocusLost = 2,
    Focused = 3,  ///< In every input step while the item has the focus.
    Pressed = 4,
    Held = 5,
    Activated = 6,
    ValueChanged = 7,
    SelectionChanged = 8,
    Shown = 9,
    Hidden = 10,
};

inline constexpr int kMenuEventCount = 11;

}  // namespace tavrolo
