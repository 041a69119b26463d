#pragma once

#include <optional>

#include "baker/markup/element.h"
#include "engine/data/image/image.h"

namespace baker {

/// One picture of a source file: a complete SVG document, and the name it is to have (without ".tga").
struct Drawing {
    std::string name;
    Element svg;
};

/// Reads an SVG source, with content/kit/art.xml as its prelude. There is one drawing for each `<picture>` in it, or
/// else one for the whole file. A mistake fails the job.
std::vector<Drawing> LoadDrawings(Job& job, const std::string& path);

/// The result is "width" by "height" pixels, times "scale" if that is given.
std::optional<orvandel::Image> Render(Job& job, const Drawing& drawing);

}  // namespace baker
