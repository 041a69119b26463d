#include "engine/text/text_layout.h"

#include <gmock/gmock.h>

#include "engine/data/settings/xml.h"
#include "engine/foundation/log.h"
#include "engine/text/font_configuration.h"
#include "engine/text/layout_cache.h"

namespace orvandel {
namespace {

// Every glyph is a square of 10 that stands on the baseline of a line 20 high; "ab" is kerned.
constexpr const char* kFonts = R"(<Fonts>
    <Face name="squares" em="10" ascent="10" lineHeight="20">
        <Page file="page.tga"/>
        <Glyph code="32" advance="10"/>
        <Glyph code="45" x="10" width="10" height="10" top="10" advance="10"/>
        <Glyph code="63" x="20" width="10" height="10" top="10" advance="10"/>
        <Glyph code="97" x="30" width="10" height="10" top="10" advance="10"/>
        <Glyph code="98" x="40" width="10" height="10" top="10" advance="10"/>
        <Kerning first="97" second="98" amount="-2"/>
    </Face>
    <Font name="default" face="squares" size="10"/>
    <Font name="big" face="squares" size="20"/>
</Fonts>)";

std::optional<FontConfiguration> ReadFonts(std::string_view xml) {
    return FontConfiguration::FromXml(XmlReader::Parse(xml, "fonts.xml").value().root, "fonts/fonts.xml");
}

/// Where each glyph lands in a box of 50 by 100.
String Places(std::string_view markup) {
    String places;
    for (const PlacedGlyph& glyph : LayOutText(markup, {50, 100}, ReadFonts(kFonts).value()).glyphs) {
        places += String::CreateFormatted("%s%g,%g", places.empty() ? "" : " ", glyph.area.x, glyph.area.y);
    }
    return places;
}

TEST(TextLayout, WrapsAlignsAndScales) {
    const std::pair<const char*, const char*> cases[] = {
        {"ab a", "0,0 8,0 28,0"},
        {"aa aa aa", "0,0 10,0 30,0 40,0 0,20 10,20"},
        {"aa-aaa", "0,0 10,0 20,0 0,20 10,20 20,20"},
        {"aaa\u00A0aa", "0,0 10,0 20,0 40,0 50,0"},
        {"a[br][br]a\na", "0,0 0,40 0,60"},
        {"[align hright]aaaa a [/align]", "10,0 20,0 30,0 40,0 40,20"},
        {"[align center]a", "20,40"},
        {"[align vbottom][align hcenter]a[br]aa[/align][/align]", "20,60 15,80 25,80"},
        {"a[align hright]a[/align]a", "0,0 40,20 0,40"},
        {"a[scale 2 3]a[/scale]a[br]a", "0,20 10,0 30,20 0,60"},
        {"[font big 0.5][scale 2 2]a[/font]a[/scale]a", "0,0 20,0 40,10"},
        {"[font unknown]a[/font][font big]a", "0,10 10,0"},
        {"a[block 30 40][align center]a[/align][/block]a", "0,30 20,10 40,30"},
    };
    for (const auto& [markup, places] : cases) EXPECT_EQ(Places(markup), places) << markup;
}

TEST(TextLayout, ShowsMalformedMarkupAsText) {
    const FontConfiguration fonts = ReadFonts(kFonts).value();
    for (const std::string_view markup : {"[", "[]", "[/]", "[/color]", "[/br]", "[image]", "[color", "[color 1]"}) {
        EXPECT_EQ(LayOutText(markup, {}, fonts).size.x, 10.0f * markup.size()) << markup;
    }
    EXPECT_EQ(LayOutText("[scale nan 1]", {}, fonts).glyphs.size(), 11u);
}

TEST(TextLayout, NestsColoursAndMeasuresTheTextNotTheBox) {
    const TextLayout layout =
        LayOutText("[color 1 2 3]a[color 4 5 6 7]a[/color]a[/color][br]a", {500, 500}, ReadFonts(kFonts).value());
    std::vector<Color32> colors;
    for (const PlacedGlyph& glyph : layout.glyphs) colors.push_back(glyph.color);
    EXPECT_THAT(colors, testing::ElementsAre(Color32(1, 2, 3), Color32(4, 5, 6, 7), Color32(1, 2, 3), Color32::kWhite));
    EXPECT_EQ(layout.size, Vector2(30, 40));
}

TEST(LayoutCache, KeepsWhatIsInSteadyUseAndDropsTheRest) {
    const FontConfiguration fonts = ReadFonts(kFonts).value();
    LayoutCache cache;
    const std::weak_ptr steady = cache.Get("a a", {50, 50}, fonts);
    const std::weak_ptr once = cache.Get("a a", {10, 50}, fonts);
    EXPECT_EQ(once.lock()->size.y, 40);

    for (int frame = 0; frame < 3000; ++frame) {
        cache.Get(std::to_string(frame), {50, 50}, fonts);
        ASSERT_EQ(cache.Get("a a", {50, 50}, fonts), steady.lock());
    }
    EXPECT_TRUE(once.expired());
}

TEST(FontConfiguration, RefusesWhatLayoutCouldNotTrust) {
    const std::pair<const char*, const char*> damage[] = {
        {R"(name="default")", R"(name="other")"},
        {R"(code="97")", R"(code="97" page="1")"},
        {R"(em="10")", R"(em="0")"},
        {R"("big" face="squares")", R"("big" face="circles")"},
    };
    for (const auto& [from, to] : damage) {
        String xml = kFonts, report;
        xml.Replace(from, to);
        const ReportHandler previous = SetReportHandler([&](std::string_view text) { report = text; });
        EXPECT_FALSE(ReadFonts(xml)) << to;
        SetReportHandler(previous);
        EXPECT_THAT(report, testing::StartsWith("fonts/fonts.xml"));
    }
}

}  // namespace
}  // namespace orvandel
