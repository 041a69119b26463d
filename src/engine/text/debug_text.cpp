#include "engine/text/debug_text.h"

#include <iterator>

#include "engine/data/image/image.h"
#include "engine/foundation/singleton.h"
#include "engine/render/device/render_state.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/resources/texture.h"
#include "engine/text/debug_font.h"

namespace orvandel {
namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kColumns = 32;
constexpr int kRows = 8;

Image PaintFont() {
    Image image(kColumns * kCellWidth, kRows * kCellHeight);
    for (int index = 0; index < std::ssize(kDebugFontStrips) * kDebugGlyphsInStrip; ++index) {
        const int left = (index + ' ') % kColumns * kCellWidth + 1;
        const int top = (index + ' ') / kColumns * kCellHeight;
        for (int y = 0; y < kCellHeight; ++y) {
            const std::string_view dots = kDebugFontStrips[index / kDebugGlyphsInStrip][y / 2].substr(
                index % kDebugGlyphsInStrip * kDebugGlyphStride, kDebugGlyphStride);
            for (int x = 0; x < kDebugGlyphStride; ++x) {
                // Each dot is two texels wide, or the stems would be too thin for their height.
                if (dots[x] == '#' || (x > 0 && dots[x - 1] == '#')) image.SetPixel(left + x, top + y, Color32::kWhite);
            }
        }
    }
    return image;
}

struct DebugFont : Singleton<DebugFont> {
    DebugFont() { texture->SetFilter(Filter::Point); }

    Ref<Texture> texture = MakeRef<Texture>(PaintFont());
};

QuadTexCoords CellOf(unsigned char code) {
    const Vector2 size(1.0f / kColumns, 1.0f / kRows);
    const FloatRect cell(Vector2(code % kColumns, code / kColumns).Scaled(size), size);
    return {{{cell.x, cell.y}, {cell.Right(), cell.y}, {cell.Right(), cell.Bottom()}, {cell.x, cell.Bottom()}}};
}

}  // namespace

float DrawDebugText(std::string_view text, float x, float y, Color32 color, float scale) {
    const RenderState::AlphaTest cutOut(Compare::GreaterEqual, 128);
    const RenderState::CullMode bothSides(Cull::None);
    Texture* font = DebugFont::Instance().texture.Get();

    FloatRect cell(x, y, kCellWidth * scale, kCellHeight * scale);
    for (const char character : text) {
        if (character == '\n') {
            cell.Set(x, cell.Bottom(), cell.width, cell.height);
        } else if (character != '\r') {
            if (character != ' ')
                DrawTexturedRect(cell.x, cell.y, cell.width, cell.height, color, font, CellOf(character));
            cell.x += cell.width;
        }
    }
    return cell.Bottom() - y;
}

}  // namespace orvandel
