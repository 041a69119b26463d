#include "baker/pictures/svg.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include <librsvg/rsvg.h>

#include "baker/core/files.h"
#include "baker/core/words.h"
#include "baker/markup/markup.h"
#include "baker/pictures/bleed.h"
#include "baker/pictures/lettering.h"

namespace baker {
namespace {

constexpr char kPrelude[] = "kit/art.xml";
constexpr double kMaxSide = 8192;

template <class Visitor>
void VisitAll(const Element& element, const Visitor& visit) {
    visit(element);
    for (const Element& child : element.children) VisitAll(child, visit);
}

/// The id that an attribute refers to, as in href="#id" or fill="url(#id)"; empty if none.
std::string ReferencedId(const Attribute& attribute) {
    const std::string& value = attribute.value;
    if (attribute.name.ends_with("href") && value.starts_with('#')) return value.substr(1);
    if (value.starts_with("url(#")) return value.substr(5, value.find(')') - 5);
    return {};
}

/// The renderer passes over these mistakes in silence, and leaves a hole in the picture.
void CheckNames(Job& job, const Element& svg) {
    std::set<std::string> ids = {""};
    VisitAll(svg, [&](const Element& element) {
        const std::string* id = element.Find("id");
        if (id && !ids.insert(*id).second) job.Fail(element.where, "the id \"" + *id + "\" is already taken");
    });
    VisitAll(svg, [&](const Element& element) {
        if (ToLower(element.name)[0] != element.name[0])
            job.Fail(element.where, "unknown template <" + element.name + ">");
        for (const Attribute& attribute : element.attributes) {
            const std::string id = ReferencedId(attribute);
            if (!ids.contains(id)) job.Fail(element.where, "nothing has the id \"" + id + "\"");
        }
    });
}

/// A `<picture>` is drawn over whatever its file has outside all pictures, and inherits the root's attributes.
Drawing Combine(Job& job, const Element& shared, const Element& picture) {
    Drawing drawing{picture.Require(job, "name"), shared};
    drawing.svg.where = picture.where;
    for (const auto& [name, value] : picture.attributes) drawing.svg.Set(name, value);
    drawing.svg.children.insert(drawing.svg.children.end(), picture.children.begin(), picture.children.end());
    return drawing;
}

std::string ToDocument(Element svg, double width, double height) {
    svg.Set("xmlns", "http://www.w3.org/2000/svg");
    svg.Set("xmlns:xlink", "http://www.w3.org/1999/xlink");
    svg.Set("viewBox", svg.Get("viewBox", "0 0 " + FormatNumber(width) + " " + FormatNumber(height)));
    // Filters in linear light have only eight bits to work with, which puts bands into our dark glows.
    svg.Set("color-interpolation-filters", "sRGB");
    return svg.ToXml();
}

/// Draws into one 32-bit word for each pixel: alpha on top, then red, green and blue multiplied by it.
bool Draw(const std::string& document, std::vector<uint32_t>& words, int width, int height, GError** error) {
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), error),
        g_object_unref);
    if (!handle) return false;

    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(words.data()), CAIRO_FORMAT_ARGB32, width,
                                            height, width * 4),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> canvas(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle viewport = {0, 0, double(width), double(height)};
    return rsvg_handle_render_document(handle.get(), canvas.get(), &viewport, error);
}

orvandel::Color32 Unpremultiply(uint32_t word) {
    const uint32_t alpha = word >> 24;
    if (alpha == 0) return orvandel::Color32(0, 0, 0, 0);
    const auto channel = [&](int shift) {
        return static_cast<uint8_t>(std::min(255u, ((word >> shift & 255) * 255 + alpha / 2) / alpha));
    };
    return orvandel::Color32(channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha));
}

}  // namespace

std::vector<Drawing> LoadDrawings(Job& job, const std::string& path) {
    auto root = LoadMarkup(job, path, job.Exists(kPrelude) ? kPrelude : "");
    if (root) ConvertTextToPaths(job, *root);
    if (job.Failed()) return {};

    std::vector<Element>& children = root->children;
    const auto firstPicture = std::stable_partition(children.begin(), children.end(),
                                                    [](const Element& child) { return child.name != "picture"; });
    const std::vector<Element> pictures(firstPicture, children.end());
    children.erase(firstPicture, children.end());

    std::vector<Drawing> drawings;
    for (const Element& picture : pictures) drawings.push_back(Combine(job, *root, picture));
    if (drawings.empty()) drawings.push_back({StemOf(path), std::move(*root)});
    for (const Drawing& drawing : drawings) CheckNames(job, drawing.svg);
    return drawings;
}

std::optional<orvandel::Image> Render(Job& job, const Drawing& drawing) {
    const Element& svg = drawing.svg;
    const double width = svg.Number(job, "width"), height = svg.Number(job, "height");
    const double scale = svg.Number(job, "scale", 1);
    const auto [shortSide, longSide] = std::minmax({width * scale, height * scale});
    if (!job.Failed() && (shortSide < 1 || longSide > kMaxSide)) {
        job.Fail(svg.where, "each side of a picture must have 1 to " + FormatNumber(kMaxSide) + " pixels");
    }
    if (job.Failed()) return std::nullopt;

    const int columns = static_cast<int>(std::lround(width * scale)),
              rows = static_cast<int>(std::lround(height * scale));
    std::vector<uint32_t> words(static_cast<size_t>(columns) * rows);
    GError* error = nullptr;
    if (!Draw(ToDocument(svg, width, height), words, columns, rows, &error)) {
        job.Fail(svg.where, std::string("bad SVG: ") + (error ? error->message : "it cannot be drawn"));
        g_clear_error(&error);
        return std::nullopt;
    }

    orvandel::Image image(columns, rows);
    for (int i = 0; i < columns * rows; ++i) image.SetPixel(i % columns, i / columns, Unpremultiply(words[i]));
    BleedColors(image);
    return image;
}

}  // namespace baker
