#pragma once

namespace tavrolo {

/// What a step asks for. Songs store the numbers. Keys stand in for the sticks and for the mat.
enum class InputType {
    None,
    LeftStickLeft,
    LeftStickUp,
    LeftStickRight,
    LeftStickDown,
    RightStickLeft,
    RightStickUp,
    RightStickRight,
    RightStickDown,
    MatLeft,
    MatUp,
    MatRight,
    MatDown,
};

inline constexpr int kInputTypeCount = 13;
inline constexpr int kDirectionCount = 4;

enum class InputSource { LeftStick, RightStick, Mat };

/// Neither is meaningful for `None`. Directions run left, up, right, down.
constexpr InputSource SourceOf(InputType type) {
    return static_cast<InputSource>((static_cast<int>(type) - 1) / kDirectionCount);
}

constexpr int DirectionOf(InputType type) {
    return (static_cast<int>(type) - 1) % kDirectionCount;
}

}  // namespace tavrolo
