#include <filesystem>
#include <tuple>

#include "engine/data/files/file_system.h"
#include "engine/text/text_manager.h"
#include "game/services/rules/achievements.h"
#include "game/services/rules/download_content.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/leaderboards.h"
#include "game/services/rules/localization.h"
#include "game/services/save/display_settings.h"
#include "support/sandbox.h"

namespace tavrolo {
namespace {

using RulesTest = SandboxTest;

TEST_F(RulesTest, RoundsPairThePlayersOff) {
    using enum GameMode;
    struct Case {
        GameMode mode;
        int players, round;
        int dancers, first, second, huds;
        bool done;
    };
    const Case cases[] = {
        {Career, 3, 0, 1, 0, -1, 1, false},
        {MultiplayerCoop, 2, 0, 2, 0, 1, 2, false},
        {MultiplayerFaceOff, 3, 0, 2, 0, 1, 2, false},
        {MultiplayerFaceOff, 3, 1, 1, 2, -1, 1, false},
        {MultiplayerFaceOff, 4, 1, 2, 2, 3, 2, false},
        {MultiplayerFaceOff, 4, 2, 1, -1, -1, 2, true},
    };
    GameLogic& logic = GameLogic::Instance();
    for (const Case& test : cases) {
        logic.SetPlayerCount(test.players);
        logic.SetGameMode(test.mode);
        logic.SetRound(test.round);
        EXPECT_EQ(std::tuple(logic.GetPlayersInRound(), logic.GetRoundPlayer(false), logic.GetRoundPlayer(true),
                             logic.GetHudPlayerCount(), logic.AllRoundsDone()),
                  std::tuple(test.dancers, test.first, test.second, test.huds, test.done))
            << &test - cases;
    }
}

TEST_F(RulesTest, ControllersBelongToPlayers) {
    GameLogic& logic = GameLogic::Instance();
    logic.SetPlayerController(3, 0);
    EXPECT_EQ(logic.FindPlayerOfController(3), 0);
    EXPECT_EQ(logic.FindPlayerOfController(0), GameLogic::kNoPlayer);
    EXPECT_TRUE(logic.IsControllerInGame(3));
    EXPECT_FALSE(logic.IsControllerInGame(1));

    logic.SetControllerFlag(GameLogic::kAllControllers, false);
    EXPECT_TRUE(logic.GetControllerFlag(2));
}

TEST_F(RulesTest, OneAchievementUnlocksInAFrame) {
    Achievements& achievements = Achievements::Instance();
    achievements.Unlock(1, Achievement::FlawlessDance);
    achievements.Unlock(1, Achievement::FlawlessDance);
    achievements.Unlock(-1, Achievement::FlawlessDance);
    achievements.Unlock(2, Achievement::EverySongGold);
    EXPECT_TRUE(achievements.IsUnlocked(1, Achievement::FlawlessDance));
    EXPECT_FALSE(achievements.IsUnlocked(2, Achievement::EverySongGold));

    achievements.Update();
    EXPECT_TRUE(achievements.IsUnlocked(2, Achievement::EverySongGold));
}

TEST_F(RulesTest, LeaderboardsDescendAndDecode) {
    const Leaderboards& boards = Leaderboards::Instance();
    for (int i = 1; i < 25; ++i) {
        EXPECT_GT(boards.GetEntry(i - 1)->score, boards.GetEntry(i)->score);
        EXPECT_LE(boards.GetEntry(i)->name.Length(), 12);
    }
    EXPECT_FALSE(boards.GetEntry(25));
    EXPECT_FALSE(boards.GetEntry(0, true));

    for (const auto& [board, song, controller] : {std::tuple{6, 3, true}, {7, 3, false}, {41, -1, false}}) {
        EXPECT_EQ(Leaderboards::DecodeBoard(board).song, song);
        EXPECT_EQ(Leaderboards::DecodeBoard(board).controller, controller);
    }
}

TEST_F(RulesTest, APlayersResultTakesItsPlaceAmongTheRowsOfItsBoardOnly) {
    Leaderboards& boards = Leaderboards::Instance();
    const auto entry = [&](int board, int index, bool ownEntry = false) {
        boards.SelectBoard(board);
        return boards.GetEntry(index, ownEntry);
    };
    const auto madeUp = [&](int index) { return *entry(41, index); };
    const auto own = [&](int board) { return entry(board, 0, true); };
    const auto expectRow = [](const std::optional<Leaderboards::Row>& row, int rank, int score, const String& name) {
        ASSERT_TRUE(row);
        EXPECT_EQ(row->rank, rank);
        EXPECT_EQ(row->score, score);
        EXPECT_EQ(row->name, name);
    };

    // The made-up rows have from (25 - i) x 50 to 49 more: 700 is behind the twelfth, and ahead of the thirteenth.
    const Leaderboards::Result first[] = {{6, 700}, {40, madeUp(5).score}};
    boards.WriteResults("Somebody Long Named", first);
    expectRow(entry(6, 11), 12, madeUp(11).score, madeUp(11).name);
    expectRow(entry(6, 12), 13, 700, "Somebody Lon");
    expectRow(entry(6, 13), 14, madeUp(12).score, madeUp(12).name);
    expectRow(entry(6, 24), 25, madeUp(23).score, madeUp(23).name);
    EXPECT_FALSE(entry(6, 25));
    expectRow(own(6), 13, 700, "Somebody Lon");
    EXPECT_FALSE(entry(6, 1, true));
    // A tie goes behind the row that was there first.
    expectRow(own(40), 7, madeUp(5).score, "Somebody Lon");
    expectRow(entry(7, 12), 13, madeUp(12).score, madeUp(12).name);
    EXPECT_FALSE(own(7));

    const Leaderboards::Result worse[] = {{6, 650}, {7, 10}, {-1, 5000}, {42, 5000}};
    boards.WriteResults("Other", worse);
    expectRow(own(6), 13, 700, "Somebody Lon");
    expectRow(own(7), 26, 10, "Other");
    expectRow(entry(7, 24), 25, madeUp(24).score, madeUp(24).name);

    const Leaderboards::Result better[] = {{6, 5000}};
    boards.WriteResults("Best", better);
    expectRow(entry(6, 0), 1, 5000, "Best");
    expectRow(entry(6, 1), 2, madeUp(0).score, madeUp(0).name);
}

TEST_F(RulesTest, TheDownloadSongIsOfferedOnlyWhenItCanBeOpened) {
    DownloadContent& content = DownloadContent::Instance();
    WriteText("DvdPc/Download/dlc0001/text.csv", "");
    content.Init();
    EXPECT_FALSE(content.IsPackFlagSet(0));

    WriteText("DvdPc/Download/dlc0001/song.wav", "music");
    content.Init();
    EXPECT_TRUE(content.IsPackFlagSet(0));
    EXPECT_EQ(FileSystem::Instance().ReadText(content.GetFilePath(0, 1)), "music");
}

TEST_F(RulesTest, EachTextSheetLoadsWhenTheOtherIsMissing) {
    Localization& localization = Localization::Instance();
    localization.SetLanguage(Localization::GetDefaultLanguage());
    const std::string folder = std::string("DvdPc/common/Text/") + localization.GetLanguageCode() + "/";
    for (const auto& [present, missing, id] : {std::tuple("PC_360", "General", 7), {"General", "PC_360", 8}}) {
        TextManager::Instance().Clear();
        std::filesystem::remove_all(PathOf(folder));
        WriteText(folder + present + ".csv", std::to_string(id) + ",shown\n");
        EXPECT_FALSE(localization.LoadTexts()) << "only " << present;
        EXPECT_TRUE(TextManager::Instance().HasText(id)) << "only " << present;
        EXPECT_NE(TakeReports().find(missing), std::string::npos) << "only " << present;
    }
}

class DisplaySettingsTest : public SandboxTest {
protected:
    static constexpr char kFile[] = "config/kestrava/settings.txt";

    static String Load(bool reset = false) {
        Localization& localization = Localization::Instance();
        localization.SetLanguage(Localization::GetDefaultLanguage());
        const auto size = DisplaySettings::Load(reset, {1920, 1080});
        return String::CreateFormatted("%d %d %s", size.width, size.height, localization.GetLanguageCode());
    }

    std::string Stored() const {
        const auto bytes = ReadFile(kFile);
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(DisplaySettingsTest, AFirstStartAChoiceAndAResetAreStored) {
    EXPECT_EQ(Load(), "1920 1080 DE");
    EXPECT_EQ(Stored(), "Height=1080\nLanguage=DE\nResolution=1920x1080\nWidth=1920\n");
    EXPECT_TRUE(DisplaySettings::SaveResolution(1280, 720));
    EXPECT_EQ(Load(), "1280 720 DE");
    EXPECT_EQ(Load(true), "1024 768 DE");
    EXPECT_EQ(Stored(), "Height=768\nLanguage=DE\nResolution=1024x768\nWidth=1024\n");
}

TEST_F(DisplaySettingsTest, WhatCannotBeUsedGivesWayToTheDefaults) {
    const std::pair<const char*, const char*> cases[] = {
        {" Width = 800\r\nHeight=600\nnote\nResolution=1x1\nLanguage= fr ", "800 600 FR"},
        {"Width=0\nHeight=99999999999\nLanguage=XX", "1920 1080 DE"},
        {"Width=wide\nHeight=-720\nLanguage=EN", "1920 1080 EN"},
    };
    for (const auto& [text, loaded] : cases) {
        WriteText(kFile, text);
        EXPECT_EQ(Load(), loaded);
    }
}

TEST_F(DisplaySettingsTest, AWriteKilledPartWayIsClearedAwayAtTheNextStart) {
    const std::string leftover = std::string(kFile) + ".4242.tmp";
    WriteText(kFile, "Width=800\nHeight=600\nLanguage=FR\n");
    WriteText(leftover, "Width=12");
    EXPECT_EQ(Load(), "800 600 FR");
    EXPECT_FALSE(std::filesystem::exists(PathOf(leftover)));
}

TEST_F(DisplaySettingsTest, StartUpGoesOnWithoutAFolder) {
    WriteText("config", "a file in the folder's place");
    EXPECT_FALSE(DisplaySettings::SaveResolution(1280, 720));
    EXPECT_EQ(Load(), "1920 1080 DE");
}

}  // namespace
}  // namespace tavrolo
