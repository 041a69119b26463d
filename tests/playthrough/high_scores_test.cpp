#include "engine/data/messages/message_server.h"
#include "engine/frame/mouse_cursor.h"
#include "game/frontend/results/high_score_screen.h"
#include "game/services/save/game_data.h"
#include "playthrough/front_end.h"

namespace tavrolo {
namespace {

TEST_F(FrontEnd, HighScoresLeadFromTheRingToATableAndBackOnEveryVisit) {
    LaunchToMainMenu({.width = 1024, .height = 768});
    GameData::Instance().GetHighScores(GameMode::Quickplay).Insert(ControlCategory::GestureOrKeyboard, 2, 48250, "ZOE");
    GameData::Instance()
        .GetHighScores(GameMode::MultiplayerCoop)
        .Insert(ControlCategory::GestureOrKeyboard, 2, 9, "A + B");

    for (const bool coop : {true, false}) {
        if (coop) static_cast<HighScoreScreen*>(Host().GetScreen(ScreenId::HighScores))->useCoopTable = true;
        Host().RequestScreen(ScreenId::HighScores);
        ASSERT_TRUE(Reach(ScreenId::HighScores));
        EXPECT_EQ(Ring().GetEntryCount(), 5);
        Game().Screenshot("high_score_ring");

        Choose("selectStageScreen/2");
        Game().RunFor(0.5f);
        Game().Screenshot("high_score_table");
        ExpectAllWithinReach();
        EXPECT_EQ(TopMenu().Find<MenuText>("HighScores_row_1_name1")->GetText(), coop ? "A + B" : "ZOE");

        Game().Tap(Key::Escape);
        EXPECT_TRUE(Ring().IsVisible());
        EXPECT_TRUE(MouseCursor::Instance().IsVisible()) << "the ring would no longer follow the pointer";
        Game().Tap(Key::Escape);
        ASSERT_TRUE(Reach(ScreenId::MainMenu));
    }
}

TEST_F(FrontEnd, ASongNumberBeyondTheListShowsNoTable) {
    Launch({"name=MainMenuState", "screen=HighScoreScreen"}, kUnseen);
    ASSERT_TRUE(Reach(ScreenId::HighScores));
    const MessageId beyond = MessageServer::Instance().GetMessageId("selectStageScreen/99");
    EXPECT_FALSE(Host().GetScreen(ScreenId::HighScores)->OnMessage(beyond, {}));
    Game().Step();
    EXPECT_TRUE(Ring().IsVisible());
    EXPECT_FALSE(TopMenu().FindItem("highScoreContainer")->IsVisible());
}

}  // namespace
}  // namespace tavrolo
