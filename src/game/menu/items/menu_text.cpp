#include "game/menu/items/menu_text.h"

#include <algorithm>

#include "engine/data/object/serializer.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"
#include "game/menu/menu_manager.h"

namespace tavrolo {

void MenuText::SetText(std::string_view value) {
    if (value == text) return;
    text = value;
    block.text.reset();
}

void MenuText::SetTextId(int id) {
    textId = id;
    if (id >= 0) SetText(TextManager::Instance().GetText(id));
}

void MenuText::SetFontName(std::string_view name) {
    if (name == fontName) return;
    fontName = name;
    block.text.reset();
}

bool MenuText::Spills() const {
    // Half a pixel for the rounding of the area; and the spacing below a last line may stand out of an area that is
    // just tight, by a little.
    constexpr float kRounding = 0.5f;
    constexpr float kSpacingShare = 0.05f;
    const RichText* drawn = block.text.get();
    if (!drawn || drawn->GetWidth() < 0) return false;
    const Vector2& area = block.look.size;
    const float tallest = area.y + std::max(kRounding, area.y * kSpacingShare);
    return (area.x > 0 && drawn->GetWidth() > area.x + kRounding) || (area.y > 0 && drawn->GetHeight() > tallest);
}

void MenuText::Serialize(Serializer& serializer) {
    MenuItem::Serialize(serializer);
    if (serializer.Field("Text Id", textId) && serializer.IsReading()) ReloadText();
    serializer.Field("Text Color", textColor);
    serializer.Field("Text Disabled Color", disabledColor);
    serializer.Field("Horizontal Align", horizontal);
    serializer.Field("Vertical Align", vertical);
    {
        const Serializer::Group group(serializer, "Font Scale");
        fontScale.Serialize(serializer);
    }
    serializer.Field("Font Name", fontName);
    if (serializer.IsReading()) block.text.reset();
}

void MenuText::Draw(MenuRenderer& renderer) {
    const ColorF color = renderer.ModulateColor(IsFocusable() && !HasFlag(kRefuses) ? textColor : disabledColor);
    const Look look{Color32(color), horizontal, vertical, fontScale.ToPixels(),
                    GetSize().ToPixels().Scaled(renderer.GetScale())};
    if (!block.text || look != block.look) Rebuild(look, color);
    renderer.DrawTextAt(GetLocalArea(), *block.text);
}

void MenuText::Rebuild(const Look& look, const ColorF& color) {
    const String font = fontName.empty() ? kMenuFont : fontName.CStr();
    const String markup = "[font " + font + "]" + ScaleTag(look.fontScale) + ColorTag(color) + AlignTag(horizontal) +
                          AlignTag(vertical) + text + "[/align][/align][/color][/scale][/font]";
    TextDisplay& display = TextDisplay::Instance();
    block.text = display.CreateText(markup);
    block.look = look;
    display.LayoutText(*block.text, look.size.x, look.size.y);
}

void MenuText::OnEvent(MenuEvent event) {
    TickWhenPickedOut(*this, event);
}

void TickWhenPickedOut(const MenuItem& item, MenuEvent event) {
    const bool pickedOut = event == MenuEvent::FocusGained || event == MenuEvent::SelectionChanged;
    if (pickedOut && item.IsFocusable() && item.IsVisible()) MenuManager::Instance().PlayHighlightSound();
}

}  // namespace tavrolo
