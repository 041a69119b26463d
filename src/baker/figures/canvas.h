#pragma once

#include <algorithm>
#include <optional>

#include "baker/markup/element.h"
#include "baker/snw/scene.h"
#include "engine/data/image/image.h"

namespace baker {

/// The layout of one piece's textures: the piece seen from the front, below it the piece seen from the back, and at the
/// bottom a row of plain swatches. Its painting is SVG in the figure's own centimetres, so it needs no unwrapping.
class Canvas {
public:
    /// `paint` may be null, and must outlive the canvas.
    explicit Canvas(const Element* paint);

    /// Widens the views to take in a point. All points come before the first `Project`.
    void Include(const Vector3& point);
    Vector2 Project(const Vector3& point, const Vector3& faceNormal) const;

    /// Where a plain colour is to be found. Too many of them fail the job at `where`.
    Vector2 Swatch(Job& job, const std::string& color, const Location& where);
    /// The colouring's main colour is in the same place on every canvas: a garment finds its wearer's skin there.
    static Vector2 MainSwatch();

    /// Paints a square texture, with each "$name" replaced by that attribute of `coloring`.
    std::optional<orvandel::Image> Paint(Job& job, const Element& coloring, int pixels) const;

private:
    static constexpr float kViewHeight = 7.0f / 16;  // Of the texture.

    Vector2 Flatten(const Vector3& point) const { return {fromTheSide ? point.z : point.x, point.y}; }
    /// The centimetres across a view. Texels are square, or distant mip levels would blur one way before the other.
    float Span() const { return std::max(high.x - low.x, (high.y - low.y) / kViewHeight); }
    Element View(std::string_view side, float top) const;

    const Element* paint;
    bool fromTheSide;
    Vector2 low{FLT_MAX, FLT_MAX}, high{-FLT_MAX, -FLT_MAX};
    std::vector<std::string> swatches = {"$main"};
};

}  // namespace baker
