#pragma once

#include <compare>
#include <iosfwd>
#include <string_view>

#include "engine/foundation/math/rect.h"
#include "engine/foundation/string.h"
#include "game/menu/layout/unit_converter.h"

namespace orvandel {
class Serializer;
}

/// Lengths, points and rectangles that carry their units, so that one layout fits every screen. Arithmetic and
/// comparisons convert the right operand to the unit of the left one, which is also that of the result.
namespace tavrolo {

enum class Axis { None = -1, Horizontal, Vertical };

struct UScalar {
    float value = 0;
    Unit unit = Unit::PixelX;

    /// Reads "50fx". The axis completes a short suffix, as in "50%", and without any suffix picks "px" or "py".
    static UScalar FromString(std::string_view text, Axis axis = Axis::None);
    String ToString() const;
    /// True when the field is present.
    bool Serialize(Serializer& serializer, std::string_view key, Axis axis);

    float ToPixels() const { return value * UnitConverter::Instance().GetScale(unit); }
    /// 0 in a unit that is worth no pixels.
    float ValueIn(Unit other) const;

    UScalar operator+(const UScalar& s) const { return {value + s.ValueIn(unit), unit}; }
    UScalar operator-(const UScalar& s) const { return {value - s.ValueIn(unit), unit}; }
    UScalar operator*(const UScalar& s) const { return {value * s.ValueIn(unit), unit}; }
    UScalar operator/(const UScalar& s) const { return {value / s.ValueIn(unit), unit}; }
    constexpr UScalar operator*(float factor) const { return {value * factor, unit}; }
    UScalar& operator+=(const UScalar& s) { return *this = *this + s; }
    UScalar& operator-=(const UScalar& s) { return *this = *this - s; }
    UScalar& operator*=(const UScalar& s) { return *this = *this * s; }
    UScalar& operator/=(const UScalar& s) { return *this = *this / s; }
    bool operator==(const UScalar& s) const { return value == s.ValueIn(unit); }
    std::partial_ordering operator<=>(const UScalar& s) const { return value <=> s.ValueIn(unit); }
};

// clang-format off
constexpr UScalar Px(float value) { return {value, Unit::PixelX}; }
constexpr UScalar Py(float value) { return {value, Unit::PixelY}; }
constexpr UScalar Vx(float value) { return {value, Unit::VirtualX}; }
constexpr UScalar Vy(float value) { return {value, Unit::VirtualY}; }
constexpr UScalar Fx(float value) { return {value, Unit::ScreenX}; }
constexpr UScalar Fy(float value) { return {value, Unit::ScreenY}; }
// clang-format on

struct UVector2 {
    UScalar x = Px(0), y = Py(0);

    constexpr UVector2() = default;
    constexpr UVector2(UScalar x, UScalar y) : x(x), y(y) {}
    /// `unitX` is the first of a pair of units.
    constexpr UVector2(const Vector2& v, Unit unitX)
        : x{v.x, unitX}, y{v.y, static_cast<Unit>(static_cast<int>(unitX) + 1)} {}

    Vector2 ToPixels() const { return {x.ToPixels(), y.ToPixels()}; }
    void Serialize(Serializer& serializer);

    UVector2 operator+(const UVector2& v) const { return {x + v.x, y + v.y}; }
    UVector2 operator-(const UVector2& v) const { return {x - v.x, y - v.y}; }
    constexpr UVector2 operator*(float factor) const { return {x * factor, y * factor}; }
    bool operator==(const UVector2&) const = default;
};

struct URect {
    UVector2 position, size;

    constexpr URect() = default;
    constexpr URect(const UVector2& position, const UVector2& size) : position(position), size(size) {}
    constexpr URect(UScalar x, UScalar y, UScalar width, UScalar height) : position(x, y), size(width, height) {}
    /// `unitX` is the first of a pair of units.
    constexpr URect(const FloatRect& rect, Unit unitX) : position(rect.Position(), unitX), size(rect.Size(), unitX) {}

    constexpr void SetPosition(const UVector2& value) { position = value; }
    constexpr void SetSize(const UVector2& value) { size = value; }
    UScalar Right() const { return position.x + size.x; }
    UScalar Bottom() const { return position.y + size.y; }

    /// Widens to take in `other` as well.
    void Union(const URect& other);

    FloatRect ToPixels() const { return {position.ToPixels(), size.ToPixels()}; }
    void Serialize(Serializer& serializer);

    bool operator==(const URect&) const = default;
};

// Short forms: V for the reference screen's units, P for pixels, F for percent of the screen.
// clang-format off
constexpr UVector2 VPoint(float x, float y) { return {Vx(x), Vy(y)}; }
constexpr UVector2 PPoint(float x, float y) { return {Px(x), Py(y)}; }
constexpr UVector2 FPoint(float x, float y) { return {Fx(x), Fy(y)}; }
constexpr URect VRect(float x, float y, float width, float height) { return {VPoint(x, y), VPoint(width, height)}; }
constexpr URect PRect(float x, float y, float width, float height) { return {PPoint(x, y), PPoint(width, height)}; }
constexpr URect FRect(float x, float y, float width, float height) { return {FPoint(x, y), FPoint(width, height)}; }
// clang-format on

inline UVector2 LerpUVector2(const UVector2& from, const UVector2& to, float t) {
    return from - (from - to) * t;
}

std::ostream& operator<<(std::ostream& stream, const UScalar& scalar);
std::ostream& operator<<(std::ostream& stream, const UVector2& vector);
std::ostream& operator<<(std::ostream& stream, const URect& rect);

}  // namespace tavrolo
