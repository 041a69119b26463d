#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "baker/core/job.h"

namespace baker {

/// A glyph's shape as one byte of coverage for each pixel, rows from the top.
struct GlyphBitmap {
    int left = 0;  ///< From the pen to the first column.
    int top = 0;   ///< From the baseline up to the first row.
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

/// One of the faces of content/kit/typefaces.xml: a packaged font file, made bolder, narrower or slanted as that
/// file says. Both the game's fonts and the lettering in pictures come from here, unhinted and whatever fonts the
/// machine has installed besides. Lengths are in ems. For use by one thread.
class Typeface {
public:
    /// Fails the job and returns null if there is no such face or its file cannot be read.
    static std::unique_ptr<Typeface> Load(Job& job, std::string_view name, const Location& wantedAt);
    ~Typeface();

    bool Has(char32_t character) const;
    double Advance(char32_t character) const;
    double Kerning(char32_t left, char32_t right) const;

    /// SVG path data for the glyph at `size` units to the em, with the pen at (x, y).
    std::string Outline(char32_t character, double size, double x, double y) const;

    GlyphBitmap Rasterize(char32_t character, int pixelsPerEm) const;

private:
    struct Font;
    explicit Typeface(std::unique_ptr<Font> font);

    std::unique_ptr<Font> font;
};

}  // namespace baker
