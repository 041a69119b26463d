#pragma once

#include "baker/fonts/typeface.h"

namespace baker {

/// Shrinks a glyph `oversampling` times into a signed distance field with a margin of `spread` texels. A texel is
/// one half on the outline, and reaches 255 at `spread` texels inside it and 0 as far outside.
GlyphBitmap MakeDistanceField(const GlyphBitmap& large, int oversampling, int spread);

}  // namespace baker
