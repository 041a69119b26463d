#include "game/menu/items/menu_scroll_text.h"

#include "engine/data/object/serializer.h"
#include "engine/render/device/render_device.h"
#include "engine/render/device/render_state.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"
#include "game/menu/items/menu_text.h"
#include "game/menu/menu_renderer.h"

namespace tavrolo {
namespace {

constexpr Vector2 kOutlineOffsets[] = {{-2, -2}, {0, -2}, {2, -2}, {-2, 0}, {2, 0}, {-2, 2}, {0, 2}, {2, 2}};

IntRect Truncated(const FloatRect& rect) {
    return {TruncateToInt(rect.x), TruncateToInt(rect.y), TruncateToInt(rect.width), TruncateToInt(rect.height)};
}

/// Widens one axis of the scissor rectangle, as far as the screen allows.
void Widen(int& start, int& length, int screenLength) {
    constexpr int kMargin = 105;
    const int margin = std::min(start, kMargin);
    start -= margin;
    length = std::min(length + 2 * margin, screenLength - start);
}

IntRect MakeScissorRect(const FloatRect& region) {
    constexpr int kFallbackHeight = 50;
    const RenderDevice& device = RenderDevice::Instance();
    IntRect rect = Truncated(region);
    Widen(rect.x, rect.width, device.GetWidth());
    Widen(rect.y, rect.height, device.GetHeight());
    rect.width = std::max(rect.width, 0);
    if (rect.height < 0) rect.height = rect.y + kFallbackHeight < device.GetHeight() ? kFallbackHeight : 0;
    return rect;
}

// A value without a name gives an empty one, which leaves the text's alignment as it was.
String AlignTagOrBlank(HorizontalAlign align) {
    return align >= HorizontalAlign::Center && align <= HorizontalAlign::Right ? AlignTag(align) : "[align ]";
}

String AlignTagOrBlank(VerticalAlign align) {
    return align >= VerticalAlign::Center && align <= VerticalAlign::Bottom ? AlignTag(align) : "[align ]";
}

int ToByte(float channel) {
    return TruncateToInt(channel * 255);
}

/// Replaces the last number of the first colour tag. A text without one is set in `color` at that alpha.
void SetMarkupAlpha(String& markup, const ColorF& color, float alpha) {
    const size_t tag = markup.find("[color");
    if (tag == String::npos) {
        markup = String::CreateFormatted("[color %i %i %i %d]%s[/color]", ToByte(color.r), ToByte(color.g),
                                         ToByte(color.b), ToByte(alpha), markup.CStr());
        return;
    }
    const size_t end = markup.find(']', tag);
    if (end == String::npos) return;
    const size_t start = markup.rfind(' ', end) + 1;
    markup.replace(start, end - start, std::to_string(ToByte(alpha)));
}

}  // namespace

void MenuScrollText::SetStyle(String font, const ColorF& color, const UVector2& scale) {
    fontName = std::move(font);
    textColor = color;
    fontScale = scale;
}

void MenuScrollText::SetScrollMode(DrawMode mode, Orientation along, Direction towards, HorizontalAlign horizontalAlign,
                                   VerticalAlign verticalAlign) {
    drawMode = mode;
    orientation = along;
    direction = towards;
    horizontal = horizontalAlign;
    vertical = verticalAlign;
}

void MenuScrollText::SetClipRect(const URect& rect) {
    clipRect = Truncated({rect.position.x.value, rect.position.y.value, rect.size.x.value, rect.size.y.value});
}

void MenuScrollText::AddRow(const String& text, float offset) {
    ComputeRegion();
    AppendRow(text, offset);
    FillClipRect();
}

void MenuScrollText::AddRowFromTextId(int textId, float offset) {
    AddRow(TextManager::Instance().GetText(textId), offset);
}

void MenuScrollText::AddRowsFromTextIdRange(int firstId, int lastId, float offset) {
    ComputeRegion();
    for (int id = firstId; id <= lastId; ++id) AppendRow(TextManager::Instance().GetText(id), offset);
    FillClipRect();
}

void MenuScrollText::AppendRow(const String& text, float offset) {
    TextRow row{.text = MarkUp(text, textColor), .active = rows.empty()};
    const UVector2 size = Measure(row.text);
    row.rect = {GetStartPosition(size, offset), size};
    rows.push_back(std::move(row));
}

void MenuScrollText::FillClipRect() {
    if (clipRect.width == 0) clipRect = Truncated(GetArea().ToPixels());
}

void MenuScrollText::SetRowText(int row, const String& text, float offset) {
    if (rows.empty()) return AddRow(text, offset);
    if (row < 0 || row >= std::ssize(rows)) return;

    TextRow& changed = rows[row];
    changed.text = MarkUp(text, textColor);
    changed.outlineText = MarkUp(text, ColorF::kBlack);
    changed.rect.size = Measure(changed.text);
}

void MenuScrollText::SetRowTextFromId(int row, int textId, float offset) {
    SetRowText(row, TextManager::Instance().GetText(textId), offset);
}

String MenuScrollText::MarkUp(const String& text, const ColorF& color) const {
    String markup = text;
    // The text's own tags take the place of the item's.
    const auto wrap = [&](const String& opening, const char* closing) {
        const bool own = text.find(closing) != String::npos;
        markup = own ? " " + markup + " " : opening + " " + markup + " " + closing;
    };
    wrap(ColorTag(color), "[/color]");
    wrap(ScaleTag(fontScale.ToPixels()), "[/scale]");
    wrap(AlignTagOrBlank(vertical), "[/align]");
    wrap(AlignTagOrBlank(horizontal), "[/align]");
    return markup;
}

// A row is as large as its text.
UVector2 MenuScrollText::Measure(const String& markup) const {
    // Room for far more than the text along the axis, so that it stays on one line.
    constexpr float kWidthPerCharacter = 5;
    constexpr float kHeightPerScale = 50;

    const bool sideways = orientation == Orientation::Horizontal;
    const Vector2 area = GetSize().ToPixels();
    const Vector2 scale = fontScale.ToPixels();
    TextDisplay& display = TextDisplay::Instance();
    const RichTextHandle text = display.CreateText(markup);
    if (sideways) {
        display.LayoutText(*text, scale.x * static_cast<float>(markup.Length()) * kWidthPerCharacter, area.y);
    } else {
        display.LayoutText(*text, area.x, scale.y * kHeightPerScale);
    }

    return {Vector2(text->GetWidth(), text->GetHeight()) / Vx(1).ToPixels(), Unit::VirtualX};
}

UVector2 MenuScrollText::GetStartPosition(const UVector2& rowSize, float offset) const {
    if (orientation == Orientation::Horizontal) {
        UScalar x = Vx(offset + rowStartOffset);
        if (direction == Direction::Rightwards) x -= Vx(lineSpacing) + rowSize.x;
        if (direction == Direction::Leftwards) x += Vx(lineSpacing) + GetSize().x;
        return {x, Vy(clipRect.y)};
    }
    UScalar y = Vy(offset + rowStartOffset);
    if (direction == Direction::Downwards) y -= Vy(lineSpacing) + rowSize.y;
    if (direction == Direction::Upwards) y += Vy(lineSpacing) + GetSize().y;
    return {Vx(clipRect.x), y};
}

void MenuScrollText::ComputeRegion() {
    if (drawMode == DrawMode::Fade) textColor.a = 0;
    regionArea = GetArea();
    region = clipRect.y != 0 ? PRect(clipRect.x, clipRect.y, clipRect.width, clipRect.height)
                             : URect(GetPosition() + VPoint(2, 0), GetSize() - VPoint(4, 0));
}

void MenuScrollText::Serialize(Serializer& serializer) {
    serializer.Field("Horizontal Align", horizontal);
    serializer.Field("Vertical Align", vertical);
    serializer.Field("Scroll Direction", direction);
    serializer.Field("Scroll Orientation", orientation);
    serializer.Field("Scroll Type", scrollType);
    serializer.Field("Default Text Color", textColor);
    serializer.Field("Default Font Name", fontName);
    {
        const Serializer::Group group(serializer, "Default Font Scale");
        fontScale.Serialize(serializer);
    }
    serializer.Field("Clipping Rectangle", clipRect);
    serializer.Field("Line Spacing", lineSpacing);
    serializer.Field("Scroll Speed", speed);

    // Each row's key is a character shorter than the last. When they run out, the empty keys match in order.
    std::string_view key = "Text Rows ";
    for (TextRow& row : rows) {
        const Serializer::Group group(serializer, key);
        row.rect.Serialize(serializer);
        if (!key.empty()) key.remove_prefix(1);
    }
}

void MenuScrollText::Update(float dt) {
    if (rows.empty()) return;
    for (int i = first; i <= last; ++i) {
        if (rows[i].active) Move(rows[i], speed * dt);
        if (drawMode == DrawMode::Fade && orientation == Orientation::Vertical) Fade(rows[i]);
    }
    AdvanceWindow();
}

// True when the step would reach the edge of the region, and the row has been put in its place instead.
bool MenuScrollText::HandleEdge(URect& rect, float step) const {
    if (scrollType != ScrollType::Wrap && scrollType != ScrollType::Stop) return false;

    const bool wraps = scrollType == ScrollType::Wrap;
    const bool sideways = orientation == Orientation::Horizontal;
    const auto axis = sideways ? &UVector2::x : &UVector2::y;
    const auto along = [axis](const UVector2& v) { return (v.*axis).ValueIn(Unit::VirtualX); };
    const float start = along(region.position), end = start + along(region.size);
    const float position = along(rect.position), length = along(rect.size);

    float placed;
    if (sideways ? direction != Direction::Leftwards : direction == Direction::Downwards) {
        if (position + length + step < end) return false;
        placed = wraps ? start - length : end - length;
    } else {
        if (position - step > start) return false;
        placed = !wraps ? start : sideways ? end : end - length;
    }
    rect.position.*axis = sideways ? Vx(placed) : Vy(placed);
    return true;
}

void MenuScrollText::Move(TextRow& row, float step) const {
    if (HandleEdge(row.rect, step)) return;
    switch (direction) {
    case Direction::Rightwards: row.rect.position.x += Vx(step); break;
    case Direction::Leftwards: row.rect.position.x -= Vx(step); break;
    case Direction::Downwards: row.rect.position.y += Vy(step); break;
    case Direction::Upwards: row.rect.position.y -= Vy(step); break;
    }
}

// Fades over the bands between the region and the item's top and bottom edges.
void MenuScrollText::Fade(TextRow& row) const {
    if (direction != Direction::Downwards && direction != Direction::Upwards) return;

    const float top = region.position.y.value - regionArea.position.y.value;
    const float bottom = top + region.size.y.value;
    const float height = regionArea.size.y.value;
    const float y = row.rect.position.y.ToPixels();
    if (y < top) {
        row.alpha = y > 0 ? y / top : 0;
    } else if (y > bottom) {
        row.alpha = y < height ? (height - y) / (height - bottom) : 0;
    }
    SetMarkupAlpha(row.text, textColor, row.alpha);
}

bool MenuScrollText::HasLeft(const TextRow& row) const {
    switch (direction) {
    case Direction::Rightwards: return row.rect.position.x > GetSize().x;
    case Direction::Leftwards: return row.rect.Right().value < 0;
    case Direction::Downwards: return row.rect.position.y > GetSize().y;
    case Direction::Upwards: return row.rect.Bottom().value < 0;
    }
    return false;
}

bool MenuScrollText::HasEntered(const TextRow& row) const {
    switch (direction) {
    case Direction::Rightwards: return row.rect.position.x.value > 0;
    case Direction::Leftwards: return row.rect.Right() < GetSize().x;
    case Direction::Downwards: return row.rect.position.y.value > 0;
    case Direction::Upwards: return row.rect.Bottom() < GetSize().y;
    }
    return false;
}

void MenuScrollText::AdvanceWindow() {
    if (first <= last && HasLeft(rows[first])) rows[first++].active = false;
    if (last + 1 < std::ssize(rows) && HasEntered(rows[last])) rows[++last].active = true;
}

void MenuScrollText::Draw(MenuRenderer& renderer) {
    if (rows.empty() || !IsVisible()) return;
    if (drawMode == DrawMode::Fade) DrawRows(renderer, false);
    if (drawMode == DrawMode::Clipped) {
        const RenderState::ScissorRect scissor(MakeScissorRect(renderer.TransformRect(region.ToPixels())));
        DrawRows(renderer, outline);
    }
}

void MenuScrollText::DrawRows(const MenuRenderer& renderer, bool outlined) const {
    for (int i = first; i <= last; ++i) {
        const TextRow& row = rows[i];
        if (!row.active) continue;
        if (outlined) {
            for (const Vector2& offset : kOutlineOffsets) {
                renderer.DrawTextInRect({row.rect.position + PPoint(offset.x, offset.y), row.rect.size},
                                        row.outlineText);
            }
        }
        renderer.DrawTextInRect(row.rect, row.text);
    }
}

void MenuScrollText::OnEvent(MenuEvent event) {
    TickWhenPickedOut(*this, event);
}

}  // namespace tavrolo
