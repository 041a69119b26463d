#include "baker/core/files.h"
#include "baker/driver/bake.h"
#include "baker/job_kinds.h"
#include "engine/render/immediate_draw.h"
#include "game/menu/items/menu_controller_icon.h"
#include "game/menu/items/menu_slider.h"
#include "game/menu/items/menu_text_entry.h"
#include "game/menu/items/ring_menu.h"
#include "game/menu/menu_fixture.h"
#include "game/menu/standard_parts.h"

namespace tavrolo {
namespace {

constexpr const char* kCast = R"(<cast>
  <include file="/kit/menu.xml"/>
  <Menu name="Test"/>
  <Box name="Popup" x="10" y="10" w="250" h="260" texture="Menu/Textures/popupbox"/>
  <Label name="Title" y="20" w="200" h="40" align="top" anchor="top" font="default" color="{teal}"/>
  <NameEntry name="Name" y="20"/>
  <Box name="Panel" x="10" y="410" w="380" h="150" texture="Menu/Textures/textbox"/>
  <Slider name="Slider" y="-30" align="center" anchor="center" color="{orange}"/>
  <Image name="Mask" w="360" h="96" align="center" anchor="center" texture="Menu/Textures/soundbar"/>
  <PillButton name="Pill" y="-14" align="bottom" anchor="bottom"/>
  <Button name="Next" x="-20" y="20" w="40" h="40" align="right" anchor="top-right" texture="Menu/Textures/arrow_right"/>
  <Image name="Pad" x="900" y="60" w="64" h="64"/>
</cast>)";

class MenuGalleryTest : public MenuTest {
protected:
    CastDocument BakeCast() {
        for (const std::string kit : {"kit/menu.xml", "kit/palette.xml"}) {
            WriteText("content/" + kit, baker::ReadFile(KESTRAVA_CONTENT "/" + kit).value());
        }
        WriteText("content/common/test.cast.xml", kCast);
        const auto kinds = baker::AllJobKinds();
        const baker::BakeSettings settings{.contentFolder = PathOf("content"),
                                           .buildFolder = PathOf("."),
                                           .cacheFolder = PathOf("cache"),
                                           .kinds = {std::ranges::find(kinds, "casts", &baker::JobKind::name), 1},
                                           .codeFingerprints = {{"driver", "1"}, {"casts", "1"}}};
        EXPECT_THAT(baker::Bake(settings).errors, testing::IsEmpty());
        return DecodeCast(ReadFile("baked/common/test.bin"), "test").value();
    }
};

TEST_F(MenuGalleryTest, TheKitFillsEveryKindOfItemAndTheRingIsLegible) {
    Start({.width = 1280, .height = 720});
    MenuItem* popup = menu->Add<MenuScaleImage>("Popup");
    menu->Add<MenuText>("Title", popup)->SetText("Your name");
    menu->Add<MenuTextEntry>("Name", popup)->SetText("kes");
    MenuItem* panel = menu->Add<MenuScaleImage>("Panel");
    auto* slider = menu->Add<MenuSlider>("Slider", panel);
    menu->Add<MenuImage>("Mask", slider);
    menu->Add<MenuScaleButton>("Pill", panel)->SetText("Apply");
    menu->Add<MenuButton>("Next");
    menu->Add<MenuControllerIcon>("Pad");
    AddOrnament(*menu, nullptr, 0, 1);
    AddBackButton(*menu, VPoint(760, 500));
    AddContinueButton(*menu, VPoint(880, 500));
    auto* ring = menu->Add<RingMenu>();
    for (const char* text : {"Career", "Quickplay", "Dance with friends", "Options", "Exit"}) ring->AddEntry(text, "");

    EXPECT_THAT(menu->GetCast().Fill(BakeCast()), testing::IsEmpty());
    slider->SetValue(0.7f);
    Driver().RunFor(1.5f);
    PointAt(CenterOf(ring->GetCaption(2)));
    const Image image = Screenshot("menu_gallery", [] {
        DrawFilledRect(0, 0, 1280, 720, Color32(17, 27, 54));
        MenuManager::Instance().Draw();
    });
    EXPECT_EQ(CountPixels(image, Color32(0, 255, 255)), 0);

    // Every caption is as wide as its text, and ends at its marker.
    for (int slot = 0; slot < RingMenu::kSlotCount; ++slot) {
        const URect& row = ring->GetCaption(slot).GetRows().at(0).rect;
        EXPECT_GT(row.size.x.value, 9 * ring->GetEntry(ring->GetEntryInSlot(slot)).text.Length());
        EXPECT_NEAR(row.Right().value, 298, 0.01);
    }
}

}  // namespace
}  // namespace tavrolo
