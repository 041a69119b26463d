#include "game/menu/layout/align.h"

#include <algorithm>

#include "engine/data/object/serializer.h"

namespace tavrolo {

URect AlignRectToAnchor(const URect& rect, Align align) {
    const Vector2 fractions = AlignFractions(align);
    return {rect.position - UVector2(rect.size.x * fractions.x, rect.size.y * fractions.y), rect.size};
}

void SerializeAlign(Serializer& serializer, std::string_view key, Align& align) {
    using enum Align;
    constexpr Align kStored[] = {TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight};
    constexpr int kLast = std::ssize(kStored) - 1;

    int index = static_cast<int>(std::find(kStored, kStored + kLast, align) - kStored);
    if (serializer.Field(key, index) && serializer.IsReading()) align = kStored[std::clamp(index, 0, kLast)];
}

}  // namespace tavrolo
