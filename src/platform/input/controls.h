#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

/// A key by its position on the US layout, whatever the user's layout prints on it. Game code asks for keys by these
/// numbers, so they never change.
// clang-format off
enum class Key : std::uint8_t {
    None = 0,
    Escape = 1,
    Digit0 = 2, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 12, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1 = 38, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0 = 53, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadMultiply = 63, KeypadMinus, KeypadPlus, KeypadDecimal,
    Return = 72, Space, Minus, Equals, Backspace, Tab,
    Home = 93, PageUp, End, PageDown, Insert, Delete,
    Up = 99, Left, Right, Down,
    LeftShift = 103, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};

enum class MouseButton : std::uint8_t { Left, Right, Middle, Count };

/// The first four are the directional pad, and the arrows of a dance mat.
enum class PadButton : std::uint8_t {
    Up, Down, Left, Right, A, B, X, Y, Start, Back, LeftThumb, RightThumb, LeftShoulder, RightShoulder, Count
};
// clang-format on

/// Sticks run from -1 to 1 with y positive up, triggers from 0 to 1.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class PadType : std::uint8_t { Absent = 0, Gamepad = 1, DanceMat = 5 };

inline constexpr int kMaxPads = 4;

/// How many controls one of the enumerations above has.
template <typename Control>
inline constexpr std::size_t kCountOf = static_cast<std::size_t>(Control::Count);

}  // namespace platform
