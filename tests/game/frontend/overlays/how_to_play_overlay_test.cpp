#include "game/frontend/overlays/how_to_play_overlay.h"

#include "game/frontend/panel_fixture.h"
#include "game/menu/items/menu_image.h"

namespace tavrolo {
namespace {

class HowToPlayOverlayTest : public PanelTest {
protected:
    /// Runs the overlay in place of the state stack, which would pop it at the start of the next frame at the soonest.
    void Open(GameStateParameters parameters) {
        overlay.CreateCameras();
        overlay.Init(parameters);
        overlay.Load(parameters);
        overlay.Start(parameters);
        update = [this](float dt) { overlay.Update(dt); };
    }
    void TearDown() override {
        overlay.Exit();
        overlay.ReleaseCameras();
        PanelTest::TearDown();
    }

    HowToPlayOverlay overlay;
};

// Until the pop takes effect the overlay is still on top; a second pop would take the state below with it.
TEST_F(HowToPlayOverlayTest, PressesAfterTheLastSlideCloseItOnce) {
    StartIn(GameMode::Quickplay);
    Open(GameStateParameters("HowToPlayOverlay").SetInt("Topic", 0).SetInt("MultiplayerControls", 1));
    int pops = 0, closes = 0;
    onMessage = [&](MessageId id, const Variant&) {
        pops += IsMessage(id, kPopStateMessage);
        closes += IsMessage(id, kHowToPlayClosedMessage);
    };
    Driver().RunFor(0.5f);
    for (int press = 0; press < 4; ++press) Driver().Tap(Key::Return);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(HowToPlayOverlayTest, ASlideWhosePictureCannotBeReadStillOpens) {
    constexpr const char* kPicture = "[CP]/Menu/TexturesXbox/HowToPlay/screen_controller.tga";
    StartIn(GameMode::Quickplay);
    OverrideFile(kPicture, {'n', 'o', 't', ' ', 'a', ' ', 't', 'g', 'a'});
    Open(GameStateParameters("HowToPlayOverlay").SetInt("Topic", 0));
    EXPECT_THAT(TakeReports(), testing::HasSubstr("screen_controller"));
    Step();
    EXPECT_EQ(Item<MenuImage>("ControllerSlide/Image").GetTexture(), nullptr);
}

}  // namespace
}  // namespace tavrolo
