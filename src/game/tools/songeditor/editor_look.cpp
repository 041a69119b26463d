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

String InEditorFace(std::string_view markup) {
    return String(kFont) + String(markup) + "[/font]";
}

void DrawEditorText(std::string_view markup, float x, float y, float width, float height) {
    TextDisplay::Instance().DrawText(InEditorFace(markup), width, height, x, y);
}

void DrawShadowedText(std::string_view text, float x, float y, float width, float height, Vector2 shadow) {
    const String body(text);
    DrawEditorText(String::CreateFormatted("[color 0 0 0]%s[/color]", body.CStr()), x + shadow.x, y + shadow.y, width,
                   height);
    DrawEditorText(String::CreateFormatted("[color 255 255 255]%s[/color]", body.CStr()), x, y, width, height);
}

}  // namespace tavrolo::editor_look
