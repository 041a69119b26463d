#pragma once

#include "game/menu/layout/units.h"

namespace tavrolo {

/// A point of a rectangle. The bits are 0x10 left, 0x20 centre, 0x40 right, and 0x02 top, 0x04 centre, 0x08 bottom.
enum class Align {
    TopLeft = 0x12,
    Top = 0x22,
    TopRight = 0x42,
    Left = 0x14,
    Center = 0x24,
    Right = 0x44,
    BottomLeft = 0x18,
    Bottom = 0x28,
    BottomRight = 0x48,
};

/// How far across and down the point lies: 0, 0.5 or 1.
constexpr Vector2 AlignFractions(Align align) {
    const int bits = static_cast<int>(align);
    return {bits & 0x20 ? 0.5f : bits & 0x40 ? 1.0f : 0.0f, bits & 0x04 ? 0.5f : bits & 0x08 ? 1.0f : 0.0f};
}

/// The rectangle, moved so that its point `align` lies where its top left corner was.
URect AlignRectToAnchor(const URect& rect, Align align);

/// Stored as 0 to 8, in reading order.
void SerializeAlign(Serializer& serializer, std::string_view key, Align& align);

}  // namespace tavrolo
