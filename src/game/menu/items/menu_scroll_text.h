#pragma once

#include "game/menu/menu_item.h"
#include "game/menu/menu_style.h"

namespace tavrolo {

/// Rows of text that move steadily across a region: a ticker, or a credits roll. Each row enters once the one before
/// it has fully come in. Set the area and the style first: rows take them as they are when they are added.
class MenuScrollText : public MenuItem {
public:
    enum class DrawMode { Hidden, Fade, Clipped };
    enum class Orientation { Horizontal, Vertical };
    enum class Direction { Rightwards, Leftwards, Downwards, Upwards };
    /// What a row does at the far edge of the region.
    enum class ScrollType { Wrap, Free, Stop };

    struct TextRow {
        URect rect;
        String text;  ///< With all its mark-up.
        String outlineText;
        bool active = false;
        float alpha = 0;
    };

    void SetStyle(String font, const ColorF& color, const UVector2& scale);
    void SetTextColor(const ColorF& color) { textColor = color; }
    void SetScrollMode(DrawMode mode, Orientation along, Direction towards, HorizontalAlign horizontalAlign,
                       VerticalAlign verticalAlign);
    void SetScrollType(ScrollType type) { scrollType = type; }
    /// In units of the reference screen per second.
    void SetScrollSpeed(float value) { speed = value; }
    void SetLineSpacing(float value) { lineSpacing = value; }
    /// Moves every new row along the scroll axis.
    void SetRowStartOffset(float offset) { rowStartOffset = offset; }
    void SetOutline(bool on) { outline = on; }
    /// The values are taken as pixels, whatever their units. Unless its y is 0, this is the scroll region.
    void SetClipRect(const URect& rect);

    void AddRow(const String& text, float offset = 0);
    void AddRowFromTextId(int textId, float offset = 0);
    void AddRowsFromTextIdRange(int firstId, int lastId, float offset = 0);
    /// The row stays where it is. Adds a row to an item that has none, and otherwise ignores an index without a row.
    void SetRowText(int row, const String& text, float offset = 0);
    void SetRowTextFromId(int row, int textId, float offset = 0);
    const std::vector<TextRow>& GetRows() const { return rows; }

    /// Has none of the keys of `MenuItem`.
    void Serialize(Serializer& serializer) override;
    void Update(float dt) override;
    void Draw(MenuRenderer& renderer) override;
    /// Draws nothing: the rows are all drawn before the children.
    void DrawAfterChildren(MenuRenderer& /*renderer*/) override {}
    void OnEvent(MenuEvent event) override;

private:
    String MarkUp(const String& text, const ColorF& color) const;
    UVector2 Measure(const String& markup) const;
    UVector2 GetStartPosition(const UVector2& rowSize, float offset) const;
    void ComputeRegion();
    void AppendRow(const String& text, float offset);
    /// An empty one becomes the item's area.
    void FillClipRect();

    bool HandleEdge(URect& rect, float step) const;
    void Move(TextRow& row, float step) const;
    void Fade(TextRow& row) const;
    bool HasLeft(const TextRow& row) const;
    bool HasEntered(const TextRow& row) const;
    void AdvanceWindow();
    void DrawRows(const MenuRenderer& renderer, bool outlined) const;

    DrawMode drawMode = DrawMode::Clipped;
    Orientation orientation = Orientation::Horizontal;
    Direction direction = Direction::Rightwards;
    ScrollType scrollType = ScrollType::Free;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Center;
    ColorF textColor = ColorF::kWhite;
    /// Only stored: rows are set in the default font unless their text names one.
    String fontName = kMenuFont;
    UVector2 fontScale = PPoint(1, 1);
    float lineSpacing = 10;
    float speed = 40;
    float rowStartOffset = 0;
    bool outline = false;

    IntRect clipRect;
    URect region;
    /// The item's area when the region was worked out.
    URect regionArea;
    std::vector<TextRow> rows;
    /// The rows that move and draw, both included.
    int first = 0, last = 0;
};

}  // namespace tavrolo
