// Marked-up text, wrapped and aligned in a box whose size comes off the front of the input.

#include "engine/data/settings/xml.h"
#include "engine/text/font_configuration.h"
#include "engine/text/text_layout.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/small_fonts.h"

namespace {

const orvandel::FontConfiguration& Fonts() {
    static const auto fonts = [] {
        const auto document = orvandel::XmlReader::Parse(fuzz::SmallFontSet(), "fonts.xml");
        auto configuration = orvandel::FontConfiguration::FromXml(document->root, "fonts.xml");
        if (!configuration) __builtin_trap();
        return *configuration;
    }();
    return fonts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    fuzz::InputPrefix prefix({data, size});
    const orvandel::Vector2 limit(prefix.TakeByte() * 4.0f - 64, prefix.TakeByte() * 4.0f);
    const auto rest = prefix.Rest();
    const orvandel::TextLayout layout =
        orvandel::LayOutText({reinterpret_cast<const char*>(rest.data()), rest.size()}, limit, Fonts());
    for (const orvandel::PlacedGlyph& glyph : layout.glyphs) {
        if (glyph.page < 0 || glyph.page >= std::ssize(Fonts().GetPagePaths())) __builtin_trap();
    }
    return 0;
}
