#pragma once

#include <memory>
#include <string_view>

#include "engine/foundation/critical_section.h"
#include "engine/foundation/singleton.h"
#include "engine/text/layout_cache.h"
#include "engine/text/rich_text.h"

namespace orvandel {

/// Lays out and draws marked-up text (docs/formats/text.md), in pixels under the current camera. Any thread may
/// create and lay out a text; only the main thread draws. Without fonts, texts get no layout and draw nothing.
class TextDisplay : public Singleton<TextDisplay> {
public:
    /// Whether a text's position is rounded to whole pixels. Both are set at first; text that glides wants neither.
    static constexpr unsigned kSnapX = 2;
    static constexpr unsigned kSnapY = 4;

    TextDisplay();
    ~TextDisplay();

    /// Loads a font configuration and its pages. What is wrong is reported, and the old fonts stay.
    bool LoadFonts(std::string_view configurationPath);
    void ClearFonts();

    RichTextHandle CreateText(std::string_view markup);
    void LayoutText(RichText& text, float width, float height);
    void DrawTextObject(const RichText& text, float x, float y);
    void DestroyText(RichTextHandle& text) { text.reset(); }

    /// Draws the text in a box whose top left corner is (x, y).
    void DrawText(std::string_view markup, float width, float height, float x, float y);

    void SetFlags(unsigned bits);
    void ClearFlags(unsigned bits);

private:
    struct LoadedFonts;

    void Draw(const TextLayout& layout, Vector2 origin);

    CriticalSection section;
    std::unique_ptr<LoadedFonts> fonts;
    LayoutCache cache;
    unsigned flags = kSnapX | kSnapY;
};

}  // namespace orvandel
