#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/data/image/image.h"

/// Writes "screenshots/<name>.png" beside the test program and returns its path. Alpha is left out, as on a screen.
std::string SaveScreenshot(std::string_view name, const orvandel::Image& image);

/// How many pixels have exactly this red, green and blue.
int CountPixels(const orvandel::Image& image, orvandel::Color32 color);

namespace orvandel {
/// Makes failed comparisons of colours readable.
void PrintTo(const Color32& color, std::ostream* out);
}  // namespace orvandel
