#include "game/frontend/results/high_score_menu.h"

#include <utility>
#include <vector>

#include "engine/foundation/math/rect.h"
#include "game/frontend/panel_fixture.h"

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

// The three tables stand side by side: each must keep to its own place on the screen, and every name and score to
// its cell, on a wide screen and on the narrowest one.
TEST_F(HighScoreMenuTest, TheThreeTablesStandApartAndTheirTextsFit) {
    constexpr int kLongTitle = 10;  // the longest song title
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        StartIn(GameMode::Quickplay, {.width = width, .height = height});
        GameLogic::Instance().SetDeviceType(DeviceType::Controller, 0);
        HighScoresData& scores = GameData::Instance().GetHighScores(GameMode::Quickplay);
        for (int category = 0; category < kRankedCategoryCount; ++category) {
            for (int i = 0; i < HighScoresData::kEntryCount; ++i) {
                scores.Insert(static_cast<ControlCategory>(category), kLongTitle, 9999999 - i, "WWWWWWWW");
            }
        }
        Open(kLongTitle);
        table.FillTable();
        Driver().RunFor(0.5f);
        Look("high_scores_" + std::to_string(width));

        const FloatRect screen({}, UnitConverter::Instance().GetScreenSize());
        std::vector<FloatRect> columns;
        for (int tab = 1; tab <= kRankedCategoryCount; ++tab) {
            const MenuItem& column = Item(String::CreateFormatted("scores_controller_%d", tab));
            const Vector2 from = TransformPoint2D(column.GetWorldTransform(), {});
            const FloatRect area(from, TransformPoint2D(column.GetWorldTransform(), column.GetPixelSize()) - from);
            EXPECT_TRUE(column.IsVisible() && area.width > 0) << tab;
            EXPECT_EQ(IntersectRects(area, screen), area) << "table " << tab << " leaves the screen";
            for (const FloatRect& other : columns) {
                EXPECT_LE(IntersectRects(area, other).width * IntersectRects(area, other).height, 0) << "table " << tab;
            }
            columns.push_back(area);
            for (int row = 1; row <= HighScoresData::kEntryCount; ++row) {
                for (const char* cell : {"Ranking", "name", "score"}) {
                    const auto& text =
                        Item<MenuText>(String::CreateFormatted("HighScores_row_%d_%s%d", row, cell, tab));
                    EXPECT_FALSE(text.Spills()) << text.GetName() << ": " << text.GetText();
                }
            }
            const auto& title = Item<MenuText>(String::CreateFormatted("scoreTitle%d", tab));
            EXPECT_FALSE(title.Spills()) << title.GetText();
        }
        table.Destroy();
    }
}

}  // namespace
}  // namespace tavrolo
