#pragma once

#include <optional>

#include "engine/text/font.h"
#include "engine/text/markup.h"
#include "engine/text/text_layout.h"

namespace orvandel {

/// What the open tags add up to at some point of a text.
struct TextStyle {
    const FontFace* face = nullptr;
    float pixelsPerTexel = 1;
    Vector2 scale{1, 1};
    Color32 color = Color32::kWhite;
    TextAlignment horizontal = TextAlignment::Start;
    TextAlignment vertical = TextAlignment::Start;
};

/// Sets characters and nested boxes into lines, wrapping as they come.
class TextBox {
public:
    explicit TextBox(const Vector2& limit) : limit(limit) {}

    void AddCharacter(char16_t character, const TextStyle& style);
    void AddBox(TextBox box, const TextStyle& style);
    void BreakLine(const TextStyle& style);

    /// Leaves the box spent.
    TextLayout Finish();

private:
    /// Part of a line. Its glyphs are the latest in the layout, and are placed against a baseline at y = 0.
    struct Run {
        std::size_t firstGlyph = 0;
        float width = 0;
        float ascent = 0;
        float descent = 0;

        void Heighten(float newAscent, float newDescent);
    };

    void Adopt(const TextStyle& style);
    void EndWord();
    void EndLine();
    void MoveGlyphs(std::size_t first, std::size_t end, const Vector2& offset);

    Vector2 limit;
    TextLayout layout;
    std::optional<TextAlignment> vertical;
    TextAlignment horizontal = TextAlignment::Start;

    Run line;
    Run word;
    float gap = 0;  // The blanks between the line so far and the word.
    char16_t previous = 0;
};

}  // namespace orvandel
