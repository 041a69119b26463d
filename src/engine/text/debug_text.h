#pragma once

#include <string_view>

#include "engine/foundation/math/color.h"

namespace orvandel {

/// Draws plain ASCII in the built-in font, which needs no files: cells of 8 by 16 pixels, times `scale`. A line feed
/// starts a new line. Returns the height of the text. Main thread only.
float DrawDebugText(std::string_view text, float x, float y, Color32 color = Color32::kWhite, float scale = 1);

}  // namespace orvandel
