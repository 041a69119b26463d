#include "game/menu/menu_style.h"

namespace tavrolo {

String AlignTag(HorizontalAlign align) {
    if (align == HorizontalAlign::Left) return "[align hleft]";
    return align == HorizontalAlign::Right ? "[align hright]" : "[align hcenter]";
}

String AlignTag(VerticalAlign align) {
    if (align == VerticalAlign::Top) return "[align vtop]";
    return align == VerticalAlign::Bottom ? "[align vbottom]" : "[align vcenter]";
}

String ScaleTag(const Vector2& scale) {
    return String::CreateFormatted("[scale %f %f]", scale.x, scale.y);
}

String ColorTag(const ColorF& color) {
    const Color32 bytes(color);
    return String::CreateFormatted("[color %d %d %d %d]", bytes.R(), bytes.G(), bytes.B(), bytes.A());
}

}  // namespace tavrolo
