#include "game/frontend/panel_fixture.h"
#include "game/frontend/results/score_screen.h"
#include "game/frontend/results/you_failed_screen.h"
#include "game/services/song/song.h"

namespace tavrolo {
namespace {

using testing::ElementsAre;

class ResultPanelTest : public PanelTest, public ResultPanelOwner {
protected:
    void ClearVoiceOver() override {}
    void SetVoiceOverVisible(bool visible) override { voiceOverVisible = visible; }

    void Run(ResultPanel& panel) {
        update = [&panel](float) {
            panel.HandleInput();
            panel.Update();
        };
        panel.Show(true);
    }
    void WaitForFade() { Driver().RunFor(1.2f); }

    bool voiceOverVisible = true;
};

TEST_F(ResultPanelTest, AChoiceCountsBetweenTheFadesAndAReplayCanBeFollowedByAContinue) {
    StartIn(GameMode::Quickplay, {.width = 1280, .height = 720});
    ScoreScreen panel(*this);
    panel.SetScoreRow(48250, 0, "ZOE");
    Run(panel);
    Send("Menu/ScoreScreen/Continue");
    WaitForFade();
    EXPECT_FALSE(panel.IsContinueChosen());
    Look("score_quickplay");

    Choose("ScoreScreenMenu/Container/Replay");
    EXPECT_FALSE(panel.IsReplayChosen());
    WaitForFade();
    EXPECT_FALSE(panel.IsContinueChosen());
    EXPECT_TRUE(panel.IsReplayChosen());
    EXPECT_EQ(TopMenu(), "");

    panel.Reset();
    panel.Show(true);
    WaitForFade();
    Driver().Tap(Key::Return);
    WaitForFade();
    EXPECT_FALSE(panel.IsReplayChosen());
    EXPECT_TRUE(panel.IsContinueChosen());
}

TEST_F(ResultPanelTest, CareerShowsTheCrownLimitsOfThePlayersControls) {
    StartIn(GameMode::Career, {.width = 1024, .height = 768});
    GameLogic::Instance().SetDeviceType(DeviceType::DanceMat, 0);
    Song::Instance().GetRecord().pointsAndMedals[2] = {.bronze = 20000, .silver = 45000, .gold = 120000};
    ScoreScreen panel(*this);
    panel.HideScoreRows();
    panel.SetScoreRow(48250, 0, "ZOE");
    panel.SetResultPicture(ResultPicture::Good);
    Run(panel);
    WaitForFade();
    Look("score_career");
    EXPECT_EQ(Item<MenuText>("ScoreScreenMenu/Container/CroneSilverText").GetText(), "45000");
    const auto& row = Item<MenuText>("ScoreScreenMenu/Container/ContainerScoreRow/Score1");
    EXPECT_EQ(row.GetText(), " ZOE : 48250 points");

    // Both in pixels, from the top.
    const auto getRows = [](const MenuItem& item) {
        const float top = TransformPoint2D(item.GetWorldTransform(), {0, 0}).y;
        return std::pair(top, TransformPoint2D(item.GetWorldTransform(), item.GetPixelSize()).y);
    };
    const auto [rowTop, rowBottom] = getRows(row);
    for (const char* metal : {"Bronze", "Silver", "Gold"}) {
        for (const String suffix : {"", "Text"}) {
            const String name = String("ScoreScreenMenu/Container/Crone") + metal + suffix;
            const auto [top, bottom] = getRows(Item(name));
            EXPECT_TRUE(bottom <= rowTop || top >= rowBottom) << name << " covers the score row";
        }
    }
}

TEST_F(ResultPanelTest, ATeamSeesAllItsRowsAndCannotReplay) {
    StartIn(GameMode::MultiplayerCoop, {.width = 1280, .height = 720});
    ScoreScreen panel(*this);
    for (int row = 0; row < kMaxPlayers; ++row) panel.SetScoreRow(31000 + 725 * row, row, "MAX" + std::to_string(row));
    panel.SetScoreRow(128350, ScoreScreen::kTeamRow, "MAX0 + MAX1");
    Run(panel);
    WaitForFade();
    Look("score_coop");
    EXPECT_FALSE(Item("ScoreScreenMenu/Container/Replay").IsVisible());

    Driver().Tap(Key::Escape);
    WaitForFade();
    EXPECT_TRUE(panel.IsContinueChosen());
}

TEST_F(ResultPanelTest, FailingQuickplayContinuesWithoutAQuestion) {
    StartIn(GameMode::Quickplay, {.width = 1280, .height = 720});
    YouFailedScreen panel(*this);
    Run(panel);
    WaitForFade();
    Look("failed_quickplay");
    Choose("YouFailedScreenMenu/Container/GoOn");
    WaitForFade();
    EXPECT_TRUE(panel.IsContinueChosen());
    EXPECT_THAT(TakeRequests(), ElementsAre());
}

TEST_F(ResultPanelTest, FailingTheFirstCareerSongAsksOnceBeforeLeaving) {
    StartIn(GameMode::Career, {.width = 1280, .height = 720});
    YouFailedScreen panel(*this);
    Run(panel);
    WaitForFade();
    Look("failed_career");

    for (const char* answer : {"cancel", "continue"}) {
        Send("Menu/YouFailedScreen/Continue");
        Send("Menu/YouFailedScreen/Continue");
        EXPECT_THAT(TakeRequests(), ElementsAre("MessageBoxState Menu/YouFailedScreen/BackMainMenu"));
        EXPECT_FALSE(voiceOverVisible);
        Send(String("Menu/YouFailedScreen/BackMainMenu/") + answer);
        EXPECT_TRUE(voiceOverVisible);
    }
    EXPECT_THAT(TakeRequests(), ElementsAre("MainMenuState "));
}

}  // namespace
}  // namespace tavrolo
