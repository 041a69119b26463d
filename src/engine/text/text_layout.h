#pragma once

#include <string_view>
#include <vector>

#include "engine/foundation/math/color.h"
#include "engine/foundation/math/rect.h"

namespace orvandel {

class FontConfiguration;

struct PlacedGlyph {
    FloatRect area;  // In pixels from the top left corner of the box.
    FloatRect cell;  // In texels of the page.
    int page = 0;
    Color32 color;
};

/// Marked-up text, set in a box and ready to draw.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;

    /// Of the text itself, not of the box: its widest line, and its lines together.
    Vector2 size;
};

/// Wraps and aligns the text in a box of `limit` pixels. Without a positive width it does not wrap.
TextLayout LayOutText(std::string_view markup, const Vector2& limit, const FontConfiguration& fonts);

}  // namespace orvandel
