#pragma once

#include "engine/foundation/math/vector.h"

namespace orvandel {

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const IntRect&) const = default;
};

/// The left and top edges belong to the rectangle, the right and bottom ones do not.
struct FloatRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr FloatRect() = default;
    constexpr FloatRect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr FloatRect(const Vector2& position, const Vector2& size)
        : FloatRect(position.x, position.y, size.x, size.y) {}

    static constexpr FloatRect FromEdges(float left, float top, float right, float bottom) {
        return {left, top, right - left, bottom - top};
    }

    constexpr void Set(float newX, float newY, float newWidth, float newHeight) {
        *this = {newX, newY, newWidth, newHeight};
    }

    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }

    constexpr bool Contains(const Vector2& p) const { return x <= p.x && p.x < Right() && y <= p.y && p.y < Bottom(); }

    /// Widens to take in `other` as well.
    constexpr void Merge(const FloatRect& other) {
        *this = FromEdges(MinFloat(x, other.x), MinFloat(y, other.y), MaxFloat(Right(), other.Right()),
                          MaxFloat(Bottom(), other.Bottom()));
    }

    constexpr bool operator==(const FloatRect&) const = default;
};

/// All zeros without an overlap. Where `b` only touches the right or bottom edge of `a`, the result is that edge.
constexpr FloatRect IntersectRects(const FloatRect& a, const FloatRect& b) {
    if (!(b.x <= a.Right() && b.y <= a.Bottom() && b.Right() > a.x && b.Bottom() > a.y)) return {};
    return FloatRect::FromEdges(MaxFloat(a.x, b.x), MaxFloat(a.y, b.y), MinFloat(a.Right(), b.Right()),
                                MinFloat(a.Bottom(), b.Bottom()));
}

}  // namespace orvandel
