#include "baker/workshop.h"
#include "engine/data/image/tga.h"

namespace {

using namespace orvandel;

class PictureJobTest : public WorkshopTest {
protected:
    PictureJobTest() { Borrow("kit/typefaces.xml"); }
};

TEST_F(PictureJobTest, OneSourceGivesVariantsWithStraightAlphaAndNoDarkFringe) {
    Author("common/dots.svg", R"(<svg width="4" height="2" scale="2">
        <rect x="3" y="1" width="1" height="1" fill="white"/>
        <for n="1.." color="#ff0000, #0000ff">
          <picture name="sub/Dot{n}"><rect width="1" height="1" fill="{color}" opacity="0.2"/></picture>
        </for>
      </svg>)");
    ASSERT_EQ(Bake(), "");
    EXPECT_EQ(LoadTga("baked/common/sub/dot1.tga").value().GetPixel(0, 0), Color32(255, 0, 0, 51));

    const Image second = LoadTga("baked/common/sub/dot2.tga").value();
    ASSERT_EQ(std::pair(second.GetWidth(), second.GetHeight()), std::pair(8, 4));
    EXPECT_EQ(second.GetPixel(1, 1), Color32(0, 0, 255, 51));
    EXPECT_EQ(second.GetPixel(2, 1), Color32(0, 0, 255, 0));
    EXPECT_EQ(second.GetPixel(7, 3), Color32::kWhite);
}

TEST_F(PictureJobTest, TextStandsOnItsBaselineAroundItsAnchor) {
    Author("common/i.svg",
           "<svg width='100' height='100' font-size='80' text-anchor='middle'><text x='50' y='80'>I</text></svg>");
    ASSERT_EQ(Bake(), "");
    const Image image = LoadTga("baked/common/i.tga").value();
    for (const int y : {30, 77}) EXPECT_EQ(image.GetPixel(50, y).A(), 255);
    for (const auto& [x, y] : {std::pair{40, 50}, {60, 50}, {50, 85}, {50, 10}}) EXPECT_EQ(image.GetPixel(x, y).A(), 0);
}

TEST_F(PictureJobTest, Mistakes) {
    for (const std::string shape :
         {"<rect fill='url(#none)'/>", "<g id='a'/><g id='a'/>", "<Logo/>", "<text>舞</text>",
          "<text font-family='serif'>a</text>", "<picture name='b' width='0'/>", "<picture/>"}) {
        Author("common/a.svg", "<svg width='4' height='4'>\n" + shape + "</svg>");
        EXPECT_THAT(Bake(), testing::StartsWith("content/common/a.svg:2: ")) << shape;
    }
}

}  // namespace
