#pragma once

#include "engine/text/rich_text.h"
#include "game/menu/menu_item.h"
#include "game/menu/menu_style.h"

namespace tavrolo {

/// A localized or literal text, wrapped and aligned in the item's area. It is laid out again only when it changes.
///
/// A text that is not focusable draws in its *disabled* colour, so labels want `SetColors`.
class MenuText : public MenuItem {
public:
    static constexpr int kLiteral = -1;

    /// May hold mark-up.
    void SetText(std::string_view value);
    const String& GetText() const { return text; }
    /// A negative id leaves the text as it is.
    void SetTextId(int id);
    void ReloadText() { SetTextId(textId); }

    void SetTextColor(const ColorF& color) { textColor = color; }
    void SetDisabledColor(const ColorF& color) { disabledColor = color; }
    void SetColors(const ColorF& both) { textColor = disabledColor = both; }
    const ColorF& GetTextColor() const { return textColor; }
    const ColorF& GetDisabledColor() const { return disabledColor; }
    void SetHorizontalAlign(HorizontalAlign align) { horizontal = align; }
    void SetVerticalAlign(VerticalAlign align) { vertical = align; }
    /// The factor is the length in pixels, so `VPoint(1, 1)` grows with the screen and the default does not.
    void SetFontScale(const UVector2& scale) { fontScale = scale; }
    /// Empty means the default font.
    void SetFontName(std::string_view name);

    /// Whether the text, as last drawn, is wider or taller than the area it was set in.
    bool Spills() const;

    void Serialize(Serializer& serializer) override;
    void Draw(MenuRenderer& renderer) override;
    /// Ticks when it is picked out, and does not click.
    void OnEvent(MenuEvent event) override;

private:
    /// What shapes the block, apart from the text and the font.
    struct Look {
        Color32 color;
        HorizontalAlign horizontal{};
        VerticalAlign vertical{};
        Vector2 fontScale, size;

        bool operator==(const Look&) const = default;
    };

    /// A copy starts out empty.
    struct Block {
        Block() = default;
        Block(const Block&) {}

        RichTextHandle text;
        Look look;
    };

    void Rebuild(const Look& look, const ColorF& color);

    int textId = kLiteral;
    String text;
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Center;
    ColorF textColor = ColorF::kWhite;
    ColorF disabledColor = ColorF::kWhite;
    String fontName = kMenuFont;
    UVector2 fontScale = PPoint(1, 1);
    Block block;
};

/// Plays a highlight sound if the event picks out `item`, and that is visible and focusable.
void TickWhenPickedOut(const MenuItem& item, MenuEvent event);

}  // namespace tavrolo
