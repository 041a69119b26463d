#include "engine/text/text_box.h"

#include <utility>

namespace orvandel {
namespace {

constexpr char16_t kNoBreakSpace = 0xA0;

// A text laid out again in a box of its own measured width must not wrap over a rounding error.
constexpr float kWrapTolerance = 0.05f;

float AlignedOffset(TextAlignment alignment, float room, float used) {
    switch (alignment) {
    case TextAlignment::Start: return 0;
    case TextAlignment::Center: return (room - used) / 2;
    case TextAlignment::End: return room - used;
    }
    return 0;
}

}  // namespace

void TextBox::Run::Heighten(float newAscent, float newDescent) {
    ascent = MaxFloat(ascent, newAscent);
    descent = MaxFloat(descent, newDescent);
}

void TextBox::AddCharacter(char16_t character, const TextStyle& style) {
    const FontFace& face = *style.face;
    const Glyph* glyph = face.FindGlyph(character == kNoBreakSpace ? u' ' : character);
    if (!glyph) return;

    Adopt(style);
    const Vector2 scale = style.scale * style.pixelsPerTexel;
    if (character == u' ') {
        EndWord();
        gap += glyph->advance * scale.x;
        line.Heighten(face.ascent * scale.y, (face.lineHeight - face.ascent) * scale.y);
        return;
    }

    word.width += face.GetKerning(previous, character) * scale.x;
    if (glyph->cell.width > 0) {
        const FloatRect area(Vector2(word.width, 0) + glyph->offset.Scaled(scale), glyph->cell.Size().Scaled(scale));
        layout.glyphs.push_back({area, glyph->cell, glyph->page, style.color});
    }
    word.width += glyph->advance * scale.x;
    word.Heighten(face.ascent * scale.y, (face.lineHeight - face.ascent) * scale.y);

    // A hyphen that begins a word is a sign, and stays with it.
    const bool mayWrapAfter = character == u'-' && previous != 0;
    previous = character;
    if (mayWrapAfter) EndWord();
}

void TextBox::AddBox(TextBox box, const TextStyle& style) {
    Adopt(style);
    EndWord();

    const TextLayout content = box.Finish();
    layout.glyphs.insert(layout.glyphs.end(), content.glyphs.begin(), content.glyphs.end());
    MoveGlyphs(word.firstGlyph, layout.glyphs.size(), {0, -box.limit.y});
    word.width = box.limit.x;
    word.Heighten(box.limit.y, 0);
    EndWord();
}

void TextBox::BreakLine(const TextStyle& style) {
    EndWord();
    if (line.ascent == 0) line.ascent = style.face->lineHeight * style.pixelsPerTexel * style.scale.y;
    EndLine();
}

TextLayout TextBox::Finish() {
    EndWord();
    EndLine();
    const float top = AlignedOffset(vertical.value_or(TextAlignment::Start), limit.y, layout.size.y);
    MoveGlyphs(0, layout.glyphs.size(), {0, top});
    return std::move(layout);
}

void TextBox::Adopt(const TextStyle& style) {
    if (!vertical) vertical = style.vertical;
    if (style.horizontal == horizontal) return;

    EndWord();
    EndLine();
    horizontal = style.horizontal;
}

void TextBox::EndWord() {
    previous = 0;
    if (word.width == 0 && word.firstGlyph == layout.glyphs.size()) return;

    const bool overflows = limit.x > 0 && line.width + gap + word.width > limit.x + kWrapTolerance;
    if (overflows && line.width > 0) EndLine();

    line.width += std::exchange(gap, 0.0f);
    MoveGlyphs(word.firstGlyph, layout.glyphs.size(), {line.width, 0});
    line.width += word.width;
    line.Heighten(word.ascent, word.descent);
    word = {layout.glyphs.size()};
}

void TextBox::EndLine() {
    const Vector2 pen(AlignedOffset(horizontal, limit.x, line.width), layout.size.y + line.ascent);
    MoveGlyphs(line.firstGlyph, word.firstGlyph, pen);
    layout.size = {MaxFloat(layout.size.x, line.width), pen.y + line.descent};
    line = {word.firstGlyph};
    gap = 0;
}

void TextBox::MoveGlyphs(std::size_t first, std::size_t end, const Vector2& offset) {
    for (std::size_t i = first; i < end; ++i) {
        layout.glyphs[i].area.x += offset.x;
        layout.glyphs[i].area.y += offset.y;
    }
}

}  // namespace orvandel
