#include "game/menu/layout/units.h"

#include <algorithm>
#include <ostream>

#include "engine/data/object/serializer.h"

namespace tavrolo {
namespace {

constexpr std::string_view kSuffixes[] = {"px", "py", "vx", "vy", "fx", "fy", "%x", "%y", "lx", "ly", "ux", "uy"};
constexpr int kUnitCount = std::ssize(kSuffixes);

const char* SuffixOf(Unit unit) {
    return kSuffixes[static_cast<int>(unit)].data();
}

}  // namespace

UScalar UScalar::FromString(std::string_view text, Axis axis) {
    const float number = StringToFloat(text);
    for (int unit = 0; unit < kUnitCount; ++unit) {
        if (text.ends_with(kSuffixes[unit])) return {number, static_cast<Unit>(unit)};
    }
    if (axis == Axis::None) return {};

    for (int unit = static_cast<int>(axis); unit < kUnitCount; unit += 2) {
        if (text.ends_with(kSuffixes[unit].front())) return {number, static_cast<Unit>(unit)};
    }
    return axis == Axis::Horizontal ? Px(number) : Py(number);
}

String UScalar::ToString() const {
    return String::CreateFormatted("%f%s", value, SuffixOf(unit));
}

bool UScalar::Serialize(Serializer& serializer, std::string_view key, Axis axis) {
    String text = ToString();
    const bool present = serializer.Field(key, text);
    if (present && serializer.IsReading()) *this = FromString(text, axis);
    return present;
}

float UScalar::ValueIn(Unit other) const {
    if (other == unit) return value;
    const float scale = UnitConverter::Instance().GetScale(other);
    return scale == 0 ? 0 : ToPixels() / scale;
}

void UVector2::Serialize(Serializer& serializer) {
    const Serializer::Group group(serializer, "UVector2");
    x.Serialize(serializer, "x", Axis::Horizontal);
    y.Serialize(serializer, "y", Axis::Vertical);
}

void URect::Union(const URect& other) {
    const UVector2 start(std::min(position.x, other.position.x), std::min(position.y, other.position.y));
    const UVector2 end(std::max(Right(), other.Right()), std::max(Bottom(), other.Bottom()));
    *this = {start, (start - end) * -1};
}

void URect::Serialize(Serializer& serializer) {
    const Serializer::Group group(serializer, "URect");
    position.x.Serialize(serializer, "x", Axis::Horizontal);
    position.y.Serialize(serializer, "y", Axis::Vertical);
    size.x.Serialize(serializer, "width", Axis::Horizontal);
    size.y.Serialize(serializer, "height", Axis::Vertical);
}

std::ostream& operator<<(std::ostream& stream, const UScalar& scalar) {
    return stream << scalar.value << SuffixOf(scalar.unit);
}

std::ostream& operator<<(std::ostream& stream, const UVector2& vector) {
    return stream << "x=" << vector.x << " y=" << vector.y;
}

std::ostream& operator<<(std::ostream& stream, const URect& rect) {
    return stream << rect.position << " width=" << rect.size.x << " height=" << rect.size.y;
}

}  // namespace tavrolo
