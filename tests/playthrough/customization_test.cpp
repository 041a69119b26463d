#include <gmock/gmock.h>

#include "engine/data/messages/message_server.h"
#include "engine/render/cameras/camera.h"
#include "game/frontend/dressing/customization_screen.h"
#include "game/frontend/ingame/name_entry_menu.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"
#include "game/services/wardrobe/wardrobe.h"
#include "playthrough/front_end.h"

namespace tavrolo {
namespace {

/// A quickplay dancer in the dressing room: the first male character, whose camera set-up is "Male1".
class Dressing : public FrontEnd {
protected:
    void SetUp() override {
        LaunchToMainMenu({.width = 1280, .height = 720});
        GameLogic::Instance().SetGameMode(GameMode::Quickplay);
        ASSERT_NO_FATAL_FAILURE(ChooseCharacter());
    }

    void ChooseCharacter() {
        Host().RequestScreen(ScreenId::SelectCharacter);
        ASSERT_TRUE(Reach(ScreenId::SelectCharacter));
        ClickOn("Container/SelectChar3");
        ASSERT_TRUE(Reach(ScreenId::Customization));
    }

    static const CustomizationCameraSetup& MaleOne() {
        return Wardrobe::Instance().GetSettings().cameraSetups[CustomizationSettings::kFirstMaleSetup];
    }

    Vector3 CameraPosition() {
        return dynamic_cast<CustomizationScreen&>(*Host().GetScreen(ScreenId::Customization))
            .GetCamera()
            ->transform.GetTranslation();
    }

    void ExpectCameraAt(const Vector3& expected) {
        const Vector3 at = CameraPosition();
        EXPECT_NEAR(at.x, expected.x, 1e-4f);
        EXPECT_NEAR(at.y, expected.y, 1e-4f);
        EXPECT_NEAR(at.z, expected.z, 1e-4f);
    }

    static void Send(std::string_view message) { MessageServer::Instance().SendMessage(message); }
    /// Empty while the name entry covers it.
    static String NameShown() {
        const auto* button = TopMenu().Find<MenuScaleButton>("enterPlayerName");
        return button ? button->GetCaption().GetText() : String();
    }
};

TEST_F(Dressing, AVisitStartsOnTheFramingLastShownAndGlidesToTheWholeBody) {
    ASSERT_NE(MaleOne().posHead, MaleOne().posBody);
    ExpectCameraAt(MaleOne().posBody);
    ClickOn("Container/Selection/HairSelection");
    Game().RunFor(1.5f);
    ExpectCameraAt(MaleOne().posHead);

    ClickOn("wiiBack");
    ASSERT_TRUE(Reach(ScreenId::SelectCharacter));
    ClickOn("Container/SelectChar3");
    ASSERT_TRUE(Game().RunUntil([&] { return Host().GetCurrentScreen() == ScreenId::Customization; }));
    ExpectCameraAt(MaleOne().posHead);
    Game().RunFor(1.5f);
    ExpectCameraAt(MaleOne().posBody);
}

TEST_F(Dressing, TheTopsAreFocusedAsIfPointedAtAndTheirIconHeadsThePanel) {
    const auto& tops = *TopMenu().Find<MenuSwitchImageItem>("Container/Selection/UpperBodySelection");
    EXPECT_EQ(TopMenu().GetFocusedItem(), &tops);
    Game().Capture();  // Which settles what the selector shows.
    EXPECT_TRUE(tops.GetImage(MenuSwitchImageItem::Piece::MouseOver).IsVisible());
    const auto& icon = *TopMenu().Find<MenuImage>("currentCategoryIcon");
    EXPECT_EQ(icon.GetTextureName(), "[CP]/Menu/Textures/icons/top.tga");

    ClickOn("enterPlayerName");
    Game().Step(2);
    EXPECT_FALSE(icon.IsVisible());
}

TEST_F(Dressing, TurningBackDuringAGlideEndsWhereItStarted) {
    Send("tavrolo/customize/selectedCategory/1");
    Game().RunFor(0.2f);
    Send("tavrolo/customize/selectedCategory/3");
    Game().RunFor(1.5f);
    ExpectCameraAt(MaleOne().posBody);
}

TEST_F(Dressing, GoingForwardInTheNameEntryPressesTheButtonThatIsPointedAt) {
    const String before = NameShown();
    for (const auto& [button, kept] : {std::pair("wiiBack", true), std::pair("wiiContinue", false)}) {
        SCOPED_TRACE(button);
        ClickOn("enterPlayerName");
        Game().RunFor(0.5f);
        ASSERT_TRUE(FindNameEntry());
        SetEnteredName("ZOEY");
        PointAt(*TopMenu().FindItem(button));
        Game().Tap(Key::Return);
        Game().Step(2);
        EXPECT_FALSE(FindNameEntry());
        EXPECT_EQ(NameShown(), kept ? before : String("ZOEY"));
    }
}

}  // namespace
}  // namespace tavrolo
