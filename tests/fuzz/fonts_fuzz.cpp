// Font sets, then text laid out in every font that a set names.

#include "engine/text/font_configuration.h"
#include "engine/text/text_layout.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    fuzz::WriteFile("DvdPc/common/fonts/fonts_pc.xml", {data, size});
    const auto fonts = orvandel::FontConfiguration::Load("[CP]/fonts/fonts_pc.xml");
    if (!fonts) return 0;
    for (const char* markup : {"AWAW ab?", "[font small]?? \xc5\x91[/font] [font big 0.5]B\xd0\x96[/font]", "A\nB"}) {
        const orvandel::TextLayout layout = orvandel::LayOutText(markup, {60, 0}, *fonts);
        for (const orvandel::PlacedGlyph& glyph : layout.glyphs) {
            if (glyph.page < 0 || glyph.page >= std::ssize(fonts->GetPagePaths())) __builtin_trap();
        }
    }
    return 0;
}
