#include "game/tools/songeditor/editor_look.h"

#include "engine/foundation/string.h"
#include "engine/render/immediate_draw.h"
#include "engine/text/text_display.h"

namespace tavrolo::editor_look {
namespace {

// The game's body face, small enough for a 20-pixel row.
constexpr const char* kFont = "[font menuButton 0.66]";

}  // namespace

void Fill(const FloatRect& rect, Color32 color) {
    DrawFilledRect(rect.x, rect.y, rect.width, rect.height, color);
}

void Outline(const FloatRect& rect, Color32 color) {
    DrawRectOutline(rect.x, rect.y, rect.width, rect.height, color);
}

void DrawShadowedText(std::string_view text, float x, float y, float width, float height) {
    TextDisplay& display = TextDisplay::Instance();
    const String body(text);
    display.DrawText(String::CreateFormatted("%s[color 0 0 0]%s[/color][/font]", kFont, body.CStr()), width, height,
                     x + 1, y + 1);
    display.DrawText(String::CreateFormatted("%s[color 255 255 255]%s[/color][/font]", kFont, body.CStr()), width,
                     height, x, y);
}

}  // namespace tavrolo::editor_look
