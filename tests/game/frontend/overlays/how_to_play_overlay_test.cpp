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

// The pictures leave the wide keys bare, as the names on them differ by language: the slides must word them.
TEST_F(HowToPlayOverlayTest, TheWideKeysOfTheKeyboardsAreWorded) {
    // Each face a little inside its rim, in the units of its slide's picture, which is 700 by 340.
    const struct {
        const char* slide;
        FloatRect face;
        int presses;  // From the slide before.
    } keys[] = {
        {"KeyboardSlide", {260, 247, 180, 40}, 1},
        {"HowToPlayMultiplayer", {71, 203, 174, 40}, 2},
        {"HowToPlayMultiplayer", {455, 203, 174, 40}, 0},
    };
    StartIn(GameMode::Quickplay, {.graphics = true});
    Open(GameStateParameters("HowToPlayOverlay").SetInt("Topic", 0));
    Driver().RunFor(0.5f);
    for (const auto& [slide, face, presses] : keys) {
        for (int press = 0; press < presses; ++press) Driver().Tap(Key::Return);
        const MenuItem& picture = Item(std::string(slide) + "/Image");
        ASSERT_TRUE(picture.IsVisible()) << slide;
        const Image image = Screenshot(std::string("how_to_play_") + slide, [] { MenuManager::Instance().Draw(); });

        const Vector2 corner = TransformPoint2D(picture.GetWorldTransform(), {});
        const float scale = picture.GetPixelSize().x / 700;
        int lettering = 0;
        for (float y = face.y; y < face.y + face.height; ++y) {
            for (float x = face.x; x < face.x + face.width; ++x) {
                const Vector2 pixel = corner + Vector2(x, y) * scale;
                const Color32 color = image.GetPixel(TruncateToInt(pixel.x), TruncateToInt(pixel.y));
                lettering += std::min({color.R(), color.G(), color.B()}) > 200;
            }
        }
        EXPECT_GT(lettering, 40) << slide << " at " << face.x;
    }
}

}  // namespace
}  // namespace tavrolo
