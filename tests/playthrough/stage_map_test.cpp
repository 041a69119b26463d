#include "engine/data/messages/message_server.h"
#include "game/dance/state/dance_state.h"
#include "game/frontend/overlays/story_overlay.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/menu/menu_manager.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"
#include "game/services/song/song_list.h"
#include "playthrough/front_end.h"

namespace tavrolo {
namespace {

/// How the levels of each stage button's stage begin, by the digit in the button's name.
constexpr std::string_view kButtonCodes[] = {"ST", "YS", "DC", "AS", "TS", "TR", "HS", "TU"};

class StageMap : public FrontEnd {
protected:
    /// On the map of a career that has gold crowns on the songs up to this one.
    void OpenWithCrownsUpTo(int lastSong, const EngineOptions& options = kUnseen) {
        LaunchToMainMenu(options);
        CareerRecord& career = GameData::Instance().GetCurrentCareerRecord();
        for (int song = 0; song <= lastSong; ++song) {
            const int gold = SongList::Instance().GetSong(song).GetPointsAndMedals(0).gold;
            career.SetBestScore(song, ControlCategory::GestureOrKeyboard, gold);
        }
        Host().RequestScreen(ScreenId::StageMap);
        ASSERT_TRUE(Reach(ScreenId::StageMap));
    }

    static Menu& Map() { return *MenuManager::Instance().FindMenu("StageMapMenu"); }
    static Menu& Songs() { return *MenuManager::Instance().FindMenu("StageMapSongSelectionMenu"); }
    static MenuItem& Button(int digit) { return *Map().FindItem("Container/Select" + std::to_string(digit)); }

    /// In list order.
    static std::vector<int> SongsOf(std::string_view code) {
        std::vector<int> found;
        for (int song = 0; song < SongList::Instance().GetSongCount(); ++song) {
            if (SongList::Instance().GetSong(song).associatedLevel.StartsWith(code)) found.push_back(song);
        }
        return found;
    }

    static void Send(std::string_view message) { MessageServer::Instance().SendMessage(message); }
};

TEST_F(StageMap, CrownsOnTheFirstFourSongsOpenTheStagesOfTheFifthAndTheStudio) {
    ASSERT_NO_FATAL_FAILURE(OpenWithCrownsUpTo(3));
    constexpr int kCount = std::size(kButtonCodes);
    for (int digit = 0; digit < kCount; ++digit) {
        SCOPED_TRACE(digit);
        const std::vector<int> songs = SongsOf(kButtonCodes[digit]);
        const bool open = kButtonCodes[digit] == "TR" || (!songs.empty() && songs.front() <= 4);
        EXPECT_EQ(Button(digit).IsFocusable(), open);

        const MenuItem* locked = Map().FindItem("Container/Locked" + std::to_string(digit));
        ASSERT_TRUE(locked);
        EXPECT_FALSE(locked->IsVisible());
        // The buttons follow one another round the map in the order of their names.
        EXPECT_EQ(Button(digit).previous, Button((digit + kCount - 1) % kCount).GetIndex());
        EXPECT_EQ(Button(digit).next, Button((digit + 1) % kCount).GetIndex());
    }
    EXPECT_TRUE(Map().FindItem("PopupContainer/Background2"));

    EXPECT_TRUE(Map().FindItem("PopupContainer")->IsVisible());
    Send("menu/stagemap/mouseOverStage-1");
    EXPECT_FALSE(Map().FindItem("PopupContainer")->IsVisible());
    // No song: nothing starts, and nothing is reported.
    Send("menu/stagemap/songInfo-1");
    Game().Step(2);
    EXPECT_FALSE(Top<DanceState>());
}

TEST_F(StageMap, TheSongMenuIsReadyForTheStreetAndAShortStageHidesItsThirdRow) {
    ASSERT_NO_FATAL_FAILURE(OpenWithCrownsUpTo(18, {.width = 1280, .height = 720}));
    const std::vector<int> street = SongsOf("ST");
    ASSERT_EQ(street.size(), 3u);
    EXPECT_EQ(Songs().FindItem("Container/Song1Name")->GetEventAction(MenuEvent::Activated),
              "menu/stagemap/songInfo" + std::to_string(street[0]));
    for (int row = 1; row <= 3; ++row) {
        const MenuItem* withoutLesson = Songs().FindItem(String::CreateFormatted("Container/Song%dWithoutTut", row));
        ASSERT_TRUE(withoutLesson);
        EXPECT_FALSE(withoutLesson->IsFocusable());
        EXPECT_EQ(withoutLesson->GetEventAction(MenuEvent::Activated),
                  "menu/stagemap/songInfoWithoutTut" + std::to_string(street[row - 1]));
    }

    const auto shortStage = std::ranges::find_if(kButtonCodes, [](auto code) { return SongsOf(code).size() == 2; });
    ASSERT_NE(shortStage, std::end(kButtonCodes)) << "the song list has no stage of two songs";
    ClickOn(Button(static_cast<int>(shortStage - std::begin(kButtonCodes))));
    Game().Step(2);
    ASSERT_TRUE(Songs().IsVisible());
    EXPECT_EQ(Songs().GetFocusedItem(), Songs().FindItem("Container/Song1Name"));
    for (const char* name : {"Container/Song3Name", "Container/ScoreSong3", "Container/Stars/Song3",
                             "Container/Crown3a", "Container/Crown3b", "Container/Crown3c", "Container/Crown3d"}) {
        EXPECT_FALSE(Songs().FindItem(name)->IsVisible()) << name;
    }
    EXPECT_TRUE(Songs().FindItem("Container/Song2Name")->IsVisible());
    Look("career_short_stage");

    // Back closes the songs first, and only then asks whether to leave the career.
    Game().Tap(Key::Escape);
    Game().Step(2);
    EXPECT_FALSE(Songs().IsVisible());
    EXPECT_FALSE(Top<MessageBoxState>());
    Game().Tap(Key::Escape);
    EXPECT_TRUE(WaitFor<MessageBoxState>(2));
}

TEST_F(StageMap, TheHaloOfTheStageInFocusIsCentredOnItsButton) {
    ASSERT_NO_FATAL_FAILURE(OpenWithCrownsUpTo(0, {.width = 1280, .height = 720}));
    MenuItem& street = Button(0);
    ASSERT_EQ(Map().GetFocusedItem(), &street);
    const Image lit = Look("career_map_focus");
    Map().ClearFocus();
    Game().Step(2);
    const Image unlit = Game().Capture();

    // What the focus adds round the button, which stands on the still picture of the map, away from its edge.
    const Vector2 center = PointOn(street);
    const float reach = 0.7f * street.GetPixelSize().x;
    int left = lit.GetWidth(), right = -1, top = lit.GetHeight(), bottom = -1;
    for (int y = static_cast<int>(center.y - reach); y < static_cast<int>(center.y + reach); ++y) {
        for (int x = static_cast<int>(center.x - reach); x < static_cast<int>(center.x + reach); ++x) {
            if (lit.GetPixel(x, y) == unlit.GetPixel(x, y)) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "the focus shows nothing";
    EXPECT_NEAR((left + right) / 2.0f, center.x, 3);
    EXPECT_NEAR((top + bottom) / 2.0f, center.y, 3);
}

TEST_F(StageMap, TheStudioLeadsToOptionsForTrainingAndTheMapKeepsItsFocusOnOneStageMeanwhile) {
    ASSERT_NO_FATAL_FAILURE(OpenWithCrownsUpTo(0));
    ClickOn(Button(5));
    // Unlike a stage's songs, the studio's choices wait for the pointer.
    EXPECT_FALSE(TopMenu().GetFocusedItem());
    ClickOn("Container/Options");
    ASSERT_TRUE(Reach(ScreenId::Options));
    EXPECT_EQ(Map().GetFocusedItem(), &Button(3));
    EXPECT_FALSE(Map().IsVisible());

    // The options were made before this visit, so they do not lead to the choice of controls.
    for (int entry = 0; entry < Ring().GetEntryCount(); ++entry) {
        EXPECT_NE(Ring().GetEntry(entry).action, "tavrolo/menu/ControlsSelection");
    }
    Game().Tap(Key::Escape);
    ASSERT_TRUE(Reach(ScreenId::StageMap));
}

TEST_F(StageMap, TheBackButtonOfAPanelClosesItAndOnlyTheMapsOwnAsksToLeave) {
    ASSERT_NO_FATAL_FAILURE(OpenWithCrownsUpTo(0));
    FrontEndScreen& map = *Host().GetScreen(ScreenId::StageMap);
    const MessageId back = MessageServer::Instance().GetMessageId("tavrolo/menu/back");
    ClickOn(Button(0));
    ASSERT_TRUE(Songs().IsVisible());
    // The open panel keeps the pointer from the map, whose back button still shows beneath: a click where it shows
    // must close the panel, and ask nothing.
    const Vector2 shownBack = PointOn(*Map().FindItem("wiiBack"));
    Game().Click(shownBack.x, shownBack.y);
    EXPECT_FALSE(Songs().IsVisible()) << "the back button that the panel shows does nothing";
    Game().Step();
    EXPECT_FALSE(Top<MessageBoxState>());
    ClickOn(Button(0));
    ASSERT_TRUE(Songs().IsVisible());
    EXPECT_FALSE(map.OnMessage(back, {}));
    EXPECT_FALSE(Songs().IsVisible());
    Game().Step();
    EXPECT_FALSE(Top<MessageBoxState>());

    // The question is asked, and the message goes on to whoever else listens.
    EXPECT_FALSE(map.OnMessage(back, {}));
    EXPECT_TRUE(WaitFor<MessageBoxState>(2));
}

TEST_F(StageMap, AKeySongsStoryIsToldFirstAndTheChoiceBeginsAFreshRoundOutsideTraining) {
    ASSERT_NO_FATAL_FAILURE(OpenWithCrownsUpTo(4));
    GameLogic& logic = GameLogic::Instance();
    logic.SetGameMode(GameMode::Career);
    logic.SetRound(2);
    logic.trainingFlag = true;
    Send("menu/stagemap/songInfo5");
    EXPECT_EQ(logic.GetRound(), 0);
    EXPECT_FALSE(logic.trainingFlag);
    EXPECT_TRUE(GameData::Instance().GetCurrentCareerRecord().IsStorySegmentShown(5));
    EXPECT_TRUE(WaitFor<StoryModeOverlay>(2));
}

}  // namespace
}  // namespace tavrolo
