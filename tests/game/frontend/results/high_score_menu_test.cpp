#include "game/frontend/results/high_score_menu.h"

#include "game/frontend/panel_fixture.h"
#include "playthrough/overlap.h"

namespace tavrolo {
namespace {

using testing::ElementsAre;

class HighScoreMenuTest : public PanelTest {
protected:
    void Open(int song) {
        table.Build();
        SongDescription record;
        record.index = song;
        record.nameTextId = std::to_string(12000 + song);
        table.SetSong(record);
        table.Show(true);
        update = [this](float) { table.CheckContinueInput(); };
        onMessage = [this](MessageId id, const Variant& data) { table.OnMessage(id, data); };
    }

    HighScoreMenu table;
};

TEST_F(HighScoreMenuTest, MarksTheNewEntryAndLeavesOnceButNotByATab) {
    StartIn(GameMode::Quickplay, {.width = 1280, .height = 720});
    GameLogic::Instance().SetDeviceType(DeviceType::Controller, 0);
    HighScoresData& scores = GameData::Instance().GetHighScores(GameMode::Quickplay);
    for (const uint32_t score : {120400, 48250, 9000}) scores.Insert(ControlCategory::Controller, 3, score, "ZOE");
    Open(3);
    table.FillTable({{"ZOE", 48250}});
    Driver().RunFor(0.5f);
    Look("high_scores");
    EXPECT_TRUE(Item<MenuButton>("controller2_Select").IsSelected());
    EXPECT_EQ(Item<MenuText>("HighScores_row_1_score2").GetText(), "120400");
    EXPECT_EQ(Item<MenuText>("HighScores_row_1_name2").GetDisabledColor(), ColorF::kWhite);
    EXPECT_EQ(Item<MenuText>("HighScores_row_2_name2").GetDisabledColor(), kMenuHighlightColor);

    Choose("controller3_Select");
    EXPECT_TRUE(Item<MenuButton>("controller3_Select").IsSelected());
    EXPECT_THAT(TakeRequests(), ElementsAre());

    PointAt({5, 5});
    Driver().Tap(Key::Return);
    Driver().Tap(Key::Return);
    EXPECT_THAT(TakeRequests(), ElementsAre("MainMenuState SelectSong"));
}

TEST_F(HighScoreMenuTest, CareerIgnoresTheCoopFlagAndABoardFallsBackToTheFirstTab) {
    StartIn(GameMode::Quickplay);
    GameLogic::Instance().SetDeviceType(DeviceType::BalanceBoard, 0);
    GameData::Instance().GetHighScores(GameMode::MultiplayerCoop).Insert(ControlCategory::DanceMat, 0, 7, "A + B");
    Open(0);
    EXPECT_TRUE(Item<MenuButton>("controller1_Select").IsSelected());

    table.useCoopTable = true;
    table.FillTable();
    EXPECT_EQ(Item<MenuText>("HighScores_row_1_name3").GetText(), "A + B");
    GameLogic::Instance().SetGameMode(GameMode::Career);
    table.FillTable();
    EXPECT_EQ(Item<MenuText>("HighScores_row_1_name3").GetText(), "----");
}

// After a dance the table is the whole screen: without a button of its own nothing shows the player the way on.
TEST_F(HighScoreMenuTest, TheTableAfterADanceShowsTheWayOnAndTakesIt) {
    StartIn(GameMode::Quickplay, {.width = 1280, .height = 720});
    GameLogic::Instance().SetDeviceType(DeviceType::Controller, 0);
    Open(3);
    table.FillTable();
    Driver().RunFor(0.5f);
    EXPECT_TRUE(Item("wiiContinue").IsVisible());
    Choose("wiiContinue");
    EXPECT_THAT(TakeRequests(), ElementsAre("MainMenuState SelectSong"));
}

// The cast lays the three tables over one another, so only the chosen one may be seen.
TEST_F(HighScoreMenuTest, OnlyTheChosenTabsTableIsDrawn) {
    StartIn(GameMode::Quickplay, {.width = 1280, .height = 720});
    GameLogic::Instance().SetDeviceType(DeviceType::Controller, 0);
    GameData::Instance().GetHighScores(GameMode::Quickplay).Insert(ControlCategory::Controller, 3, 120400, "ZOE");
    Open(3);
    table.FillTable();
    Driver().RunFor(0.5f);
    const auto draw = [] { MenuManager::Instance().Draw(); };
    const Image all = Draw(draw);
    for (const char* other : {"scores_controller_1", "scores_controller_3"}) Item(other).SetVisible(false);
    Step();
    EXPECT_TRUE(Difference(all, Draw(draw)).IsEmpty()) << "another tab's table shows through the chosen one";
}

}  // namespace
}  // namespace tavrolo
