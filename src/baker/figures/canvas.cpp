#include "baker/figures/canvas.h"

#include <algorithm>

#include "baker/core/words.h"
#include "baker/pictures/svg.h"

namespace baker {
namespace {

constexpr float kSwatchSide = 1.0f / 8;  // Of the texture.
constexpr size_t kMostSwatches = 8;
constexpr float kMarginCentimetres = 2;

Vector2 SwatchCentre(size_t index) {
    return {(static_cast<float>(index) + 0.5f) * kSwatchSide, 1 - kSwatchSide / 2};
}

Element Tag(std::string name, std::vector<Attribute> attributes) {
    return {std::move(name), std::move(attributes), {}, {}, {}};
}

Element Patch(std::string name, const Vector2& corner, const Vector2& size) {
    return Tag(std::move(name), {{"x", FormatNumber(corner.x)},
                                 {"y", FormatNumber(corner.y)},
                                 {"width", FormatNumber(size.x)},
                                 {"height", FormatNumber(size.y)}});
}

Element Fill(const Vector2& corner, const Vector2& size, const std::string& color) {
    Element rect = Patch("rect", corner, size);
    rect.Set("fill", color);
    return rect;
}

void ApplyColoring(Job& job, Element& element, const Element& coloring) {
    for (Attribute& attribute : element.attributes) {
        if (attribute.value.starts_with('$')) attribute.value = coloring.Require(job, attribute.value.substr(1));
    }
    for (Element& child : element.children) ApplyColoring(job, child, coloring);
}

}  // namespace

Canvas::Canvas(const Element* paint) : paint(paint), fromTheSide(paint && paint->Get("from") == "side") {}

void Canvas::Include(const Vector3& point) {
    const Vector2 flat = Flatten(point);
    low = {std::min(low.x, flat.x - kMarginCentimetres), std::min(low.y, flat.y - kMarginCentimetres)};
    high = {std::max(high.x, flat.x + kMarginCentimetres), std::max(high.y, flat.y + kMarginCentimetres)};
}

Vector2 Canvas::Project(const Vector3& point, const Vector3& faceNormal) const {
    const Vector2 flat = Flatten(point);
    const float view = fromTheSide || faceNormal.z >= 0 ? 0 : 1;
    return {(flat.x - low.x) / Span(), view * kViewHeight + (high.y - flat.y) / Span()};
}

Vector2 Canvas::Swatch(Job& job, const std::string& color, const Location& where) {
    const auto index = static_cast<size_t>(std::ranges::find(swatches, color) - swatches.begin());
    if (index == swatches.size()) swatches.push_back(color);
    if (index >= kMostSwatches) job.Fail(where, "a piece has room for only eight plain colours");
    return SwatchCentre(index);
}

Vector2 Canvas::MainSwatch() {
    return SwatchCentre(0);
}

Element Canvas::View(std::string_view side, float top) const {
    Element upright =
        Tag("g", {{"transform", "scale(1 -1)"}, {"stroke-linecap", "round"}, {"stroke-linejoin", "round"}});
    for (const Element& child : paint->children) {
        if (child.name == side) {
            upright.children.insert(upright.children.end(), child.children.begin(), child.children.end());
        } else if (child.name != "front" && child.name != "back") {
            upright.children.push_back(child);
        }
    }

    Element view = Patch("svg", {0, top}, {1, kViewHeight});
    view.Set("viewBox", FormatNumber(low.x) + ' ' + FormatNumber(-high.y) + ' ' + FormatNumber(Span()) + ' ' +
                            FormatNumber(Span() * kViewHeight));
    view.children = {upright};
    return view;
}

std::optional<orvandel::Image> Canvas::Paint(Job& job, const Element& coloring, int pixels) const {
    const std::string side = std::to_string(pixels);
    Element svg = Tag("svg", {{"width", side}, {"height", side}, {"viewBox", "0 0 1 1"}});
    svg.where = paint ? paint->where : coloring.where;
    svg.children = {Fill({0, 0}, {1, 1}, "$main")};
    if (paint && low.x < high.x) svg.children.insert(svg.children.end(), {View("front", 0), View("back", kViewHeight)});
    for (size_t i = 0; i < swatches.size(); ++i) {
        const Vector2 size(kSwatchSide, kSwatchSide);
        svg.children.push_back(Fill(SwatchCentre(i) - size / 2, size, swatches[i]));
    }
    ApplyColoring(job, svg, coloring);
    return Render(job, {{}, svg});
}

}  // namespace baker
