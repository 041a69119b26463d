#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/foundation/math/rect.h"
#include "engine/foundation/string.h"

namespace orvandel {

/// Lengths are in texels of the glyph's page.
struct Glyph {
    int page = 0;
    FloatRect cell;
    Vector2 offset;  // From the pen on the baseline to the cell's top left corner; y grows downwards.
    float advance = 0;
};

/// The measurements of a set of glyph pictures. It never changes once loaded.
struct FontFace {
    /// The question mark for a character that the face lacks; null if it lacks that too.
    const Glyph* FindGlyph(char16_t character) const {
        auto found = glyphs.find(character);
        if (found == glyphs.end()) found = glyphs.find(u'?');
        return found == glyphs.end() ? nullptr : &found->second;
    }

    float GetKerning(char16_t first, char16_t second) const {
        const auto found = kerning.find(PairKey(first, second));
        return found == kerning.end() ? 0 : found->second;
    }

    static constexpr std::uint32_t PairKey(char16_t first, char16_t second) {
        return std::uint32_t{first} << 16 | second;
    }

    String name;
    float em = 0;
    float ascent = 0;
    float lineHeight = 0;
    std::unordered_map<char16_t, Glyph> glyphs;
    std::unordered_map<std::uint32_t, float> kerning;
};

/// A face at a size, under the name by which mark-up asks for it.
struct Font {
    String name;
    int face = 0;
    float pixelsPerTexel = 1;
};

}  // namespace orvandel
