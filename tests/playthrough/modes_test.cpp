#include <set>

#include <gmock/gmock.h>

#include "game/dance/state/dance_state.h"
#include "game/frontend/credits/credits_state.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/menu/items/menu_controller_icon.h"
#include "game/menu/menu_manager.h"
#include "game/services/save/game_data.h"
#include "game/services/song/song_list.h"
#include "game/stage/characters/character_manager.h"
#include "playthrough/front_end.h"
#include "playthrough/scripted_dancer.h"

namespace tavrolo {
namespace {

const EngineOptions kSeen{.width = 1280, .height = 720};

/// The white pixels of one half of the strip near the bottom where the players are asked to get ready.
int CountPromptPixels(const Image& image, int half) {
    const int width = image.GetWidth() / 2;
    const int bottom = image.GetHeight() - 60;
    int count = 0;
    for (int y = bottom - 100; y < bottom; ++y) {
        for (int x = half * width; x < (half + 1) * width; ++x) count += image.GetPixel(x, y) == Color32::kWhite;
    }
    return count;
}

class Modes : public FrontEnd {
protected:
    /// Taps Return, which turns the pages of every overlay and ends a solo intro, until the condition holds.
    [[nodiscard]] bool ReturnUntil(const std::function<bool()>& done) {
        platform::Input().MoveMouseTo(5, 5);  // Return would press what the pointer is over.
        for (int tap = 0; tap < 40; ++tap) {
            if (Game().RunUntil(done, 2)) return true;
            Game().Tap(Key::Return);
        }
        return false;
    }

    bool IsIn(DancePhase phase) { return Top<DanceState>() && Top<DanceState>()->GetPhase() == phase; }
    bool IsOn(ScreenId screen) {
        return Top<MainMenuState>() && Host().GetCurrentScreen() == screen && !GameLogic::Instance().storyPopupShown;
    }

    /// Hits every step, and spends the bonus when it is full.
    void DanceTheSong() {
        ASSERT_TRUE(ReturnUntil([&] { return IsIn(DancePhase::Dancing); }));
        while (IsIn(DancePhase::Dancing)) {
            platform::Input().SetKey(Key::Space, Top<DanceState>()->GetControllers()[0]->GetBonusPower() > 0.8f);
            PressDueSteps();
            Game().Step();
        }
        platform::Input().SetKey(Key::Space, false);
        AwaitResults();
    }

    void AwaitResults() {
        ASSERT_TRUE(Game().RunUntil([&] { return IsIn(DancePhase::Results); }, 400));
        Game().RunFor(1.5f);
    }

    void ReturnToMap() {
        ASSERT_TRUE(ReturnUntil([&] { return Top<MainMenuState>() != nullptr; }));
        Game().RunFor(3);
        ASSERT_TRUE(ReturnUntil([&] { return IsOn(ScreenId::StageMap) || Top<CreditsState>(); }));
        Game().RunFor(2);
    }

    void BeginCareer() {
        Choose("tavrolo/menu/Career");
        ASSERT_TRUE(Reach(ScreenId::SaveSlotSelection));
        Choose("tavrolo/menu/slot/0");
        Game().RunFor(1);
        ASSERT_TRUE(ReturnUntil([&] { return IsOn(ScreenId::SelectCharacter); }));
        ASSERT_TRUE(Reach(ScreenId::SelectCharacter));
        ClickOn("Container/SelectChar1");
        ASSERT_TRUE(Reach(ScreenId::Customization));
    }

    void SettleOnLook() {
        ClickOn("wiiContinue");
        Game().RunFor(0.5f);
        ClickOn("wiiContinue");
        ASSERT_TRUE(Reach(ScreenId::ControlsSelect));
        Choose("menu/controlSelect/keyboard");
        ASSERT_TRUE(WaitFor<DanceState>());
    }

    void ChooseOnMap(int song) {
        const std::string_view codes[] = {"ST", "YS", "DC", "AS", "TS", "TR", "HS", "TU"};
        const auto codeOf = [](int index) { return SongList::Instance().GetSong(index).associatedLevel.substr(0, 2); };
        int row = 1;
        for (int earlier = 0; earlier < song; ++earlier) row += codeOf(earlier) == codeOf(song);

        ClickOn("Container/Select" + std::to_string(std::ranges::find(codes, codeOf(song)) - codes));
        ClickOn("Container/Song" + std::to_string(row) + "Name");
    }

    /// From the stage map and back to it.
    void PutOnAnUnlockedTop() {
        const int before = Career().customization.GetMesh(Slot::UpperBody);
        ClickOn("Container/Select5");
        ClickOn("Container/Styling");
        ASSERT_TRUE(Reach(ScreenId::Customization));
        // A career keeps the name it was begun with.
        EXPECT_FALSE(TopMenu().FindItem("enterPlayerName")->IsVisible());
        ClickOn(*TopMenu().FindItem("Container/Selection/UpperBodySelection"), 0.9f);
        Game().RunFor(1);
        ClickOn("wiiContinue");
        ASSERT_TRUE(Reach(ScreenId::StageMap));
        const int after = Career().customization.GetMesh(Slot::UpperBody);
        EXPECT_NE(after, before);
        EXPECT_TRUE(Career().customization.GetMeshFlag(Slot::UpperBody, after));
    }

    /// From the main menu, with the pads connected.
    void ReachFaceOffPads(int players) {
        Choose("tavrolo/menu/Multiplayer");
        ASSERT_TRUE(Reach(ScreenId::MultiplayerMode));
        Choose("tavrolo/menu/mp_faceoff");
        ClickOn("Container/Players" + std::to_string(players));
        ASSERT_TRUE(Reach(ScreenId::ControlsSelect));
        Choose("menu/controlSelect/controller");
        ASSERT_TRUE(Reach(ScreenId::RegisterControls));
    }

    static CareerRecord& Career() { return GameData::Instance().GetCareerRecord(0); }
};

TEST_F(Modes, ANewCareerDancesInWhatWasChosenAndOpensTheMapAndTheStudio) {
    LaunchToMainMenu(kSeen);
    ASSERT_NO_FATAL_FAILURE(BeginCareer());
    Look("career_name");
    ClickOn("wiiContinue");
    Game().RunFor(0.5f);
    ClickOn("Container/Selection/HairSelection");
    Game().RunFor(1);
    ClickOn("Container/Color3");
    Game().RunFor(1);
    Look("career_hair");
    ExpectTextsFit();
    ClickOn("enterPlayerName");
    Game().RunFor(1);
    ASSERT_NO_FATAL_FAILURE(SettleOnLook());

    const CustomizationOptions& worn = CharacterManager::Instance().GetDancer(0)->GetOptions();
    EXPECT_EQ(worn.GetGender(), Gender::Male);
    EXPECT_EQ(worn.GetColor(Slot::Hair), 3);
    // Clicked, the name entry's button answers once, while the entry still holds the name.
    EXPECT_THAT(std::string(Career().customization.GetName()), testing::ContainsRegex("[A-Z]"));
    ASSERT_NO_FATAL_FAILURE(DanceTheSong());
    Look("career_results");
    ExpectTextsFit();
    ASSERT_NO_FATAL_FAILURE(ReturnToMap());
    Look("career_map");
    EXPECT_FALSE(TopMenu().FindItem("Container/Select4")->IsFocusable());

    ClickOn("Container/Select0");
    Look("career_songs");
    ExpectTextsFit();
    ClickOn("wiiBack");
    ClickOn("Container/Select5");
    Look("career_studio");
    ExpectTextsFit();
    ClickOn("Container/TrainSong");
    ASSERT_TRUE(Reach(ScreenId::TrainingSongSelection));
    Choose("songInfo/1");
    ASSERT_TRUE(ReturnUntil([&] { return IsIn(DancePhase::Dancing); }));
    Game().RunFor(20);
    Look("career_training");
    ASSERT_NO_FATAL_FAILURE(AwaitResults());
    EXPECT_TRUE(Career().IsCompleted(1));
    EXPECT_FALSE(Career().HasAnyScore(1));
}

TEST_F(Modes, AWholeCareerSurvivesARestartAndEndsInTheCredits) {
    LaunchToMainMenu();
    ASSERT_NO_FATAL_FAILURE(BeginCareer());
    ASSERT_NO_FATAL_FAILURE(SettleOnLook());

    for (int song = 0; song < kMaxSongs; ++song) {
        SCOPED_TRACE(song);
        if (song == 8) {
            LaunchToMainMenu();
            Choose("tavrolo/menu/Career");
            ASSERT_TRUE(Reach(ScreenId::SaveSlotSelection));
            Choose("tavrolo/menu/slot/0");
            ClickOn("Container/UseSlot");
            ASSERT_TRUE(Reach(ScreenId::StageMap));
            ASSERT_NO_FATAL_FAILURE(PutOnAnUnlockedTop());
        }
        if (song > 0) ChooseOnMap(song);
        ASSERT_NO_FATAL_FAILURE(DanceTheSong());
        ASSERT_EQ(Song::Instance().GetRecord().index, song);
        EXPECT_EQ(Career().GetSongCrown(song), Crown::Gold);
        EXPECT_EQ(CharacterManager::Instance().GetDancer(0)->GetOptions().GetMesh(Slot::UpperBody),
                  Career().customization.GetMesh(Slot::UpperBody));
        ASSERT_NO_FATAL_FAILURE(ReturnToMap());
    }
    EXPECT_TRUE(Top<CreditsState>());
}

TEST_F(Modes, ADanceAfterTrainingIsSavedUntilItsSlotIsDeleted) {
    LaunchToMainMenu();
    ASSERT_NO_FATAL_FAILURE(BeginCareer());
    ASSERT_NO_FATAL_FAILURE(SettleOnLook());
    ASSERT_NO_FATAL_FAILURE(DanceTheSong());
    ASSERT_NO_FATAL_FAILURE(ReturnToMap());

    ClickOn("Container/Select5");
    ClickOn("Container/TrainSong");
    ASSERT_TRUE(Reach(ScreenId::TrainingSongSelection));
    Choose("songInfo/1");
    ASSERT_NO_FATAL_FAILURE(DanceTheSong());
    ASSERT_TRUE(ReturnUntil([&] { return Top<MainMenuState>() != nullptr; }));
    ASSERT_TRUE(Reach(ScreenId::TrainingSongSelection));
    Game().Tap(Key::Escape);
    ASSERT_TRUE(Reach(ScreenId::StageMap));
    ChooseOnMap(1);
    ASSERT_NO_FATAL_FAILURE(DanceTheSong());
    ASSERT_NO_FATAL_FAILURE(ReturnToMap());

    LaunchToMainMenu(kSeen);
    Choose("tavrolo/menu/Career");
    ASSERT_TRUE(Reach(ScreenId::SaveSlotSelection));
    Choose("tavrolo/menu/slot/0");
    Game().RunFor(1);
    Look("career_slot");
    const MenuItem* ownBack = MenuManager::Instance().FindMenu("SaveSlotSelectionMenu")->FindItem("wiiBack");
    const MenuItem* popupBack = TopMenu().FindItem("wiiBack");
    ASSERT_TRUE(ownBack && popupBack && ownBack != popupBack);
    // The screen's own shows through the popup's shade: one half hidden under the other would look broken.
    const FloatRect own = PixelBox(*ownBack), popups = PixelBox(*popupBack);
    const bool apart =
        own.Right() <= popups.x || popups.Right() <= own.x || own.Bottom() <= popups.y || popups.Bottom() <= own.y;
    EXPECT_TRUE(own == popups || apart) << "the two back buttons overlap in part";
    EXPECT_FALSE(TopMenu().FindItem("wiiContinue")->IsVisible());
    for (const char* answer : {"Container/Cancel", "Container/Continue"}) {
        EXPECT_TRUE(Career().HasAnyScore(1));
        ClickOn("Container/DeleteSlot");
        ASSERT_TRUE(WaitFor<MessageBoxState>());
        Game().Step(2);
        if (answer == std::string_view("Container/Cancel")) Look("career_slot_delete");
        ClickOn(answer);
        ASSERT_TRUE(Reach(ScreenId::SaveSlotSelection));
    }
    LaunchToMainMenu();
    EXPECT_FALSE(Career().inUse);
    EXPECT_FALSE(Career().HasAnyScore(1));
}

TEST_F(Modes, ThreeFaceOffAtOneKeyboardInTwoRounds) {
    LaunchToMainMenu(kSeen);
    Choose("tavrolo/menu/Multiplayer");
    ASSERT_TRUE(Reach(ScreenId::MultiplayerMode));
    Choose("tavrolo/menu/mp_faceoff");
    Game().RunFor(0.5f);
    Look("match_count");
    ClickOn("Container/Players3");
    ASSERT_TRUE(Reach(ScreenId::ControlsSelect));
    Choose("menu/controlSelect/keyboard");
    ASSERT_TRUE(ReturnUntil([&] { return IsOn(ScreenId::SelectCharacter); }));
    for (const char* character : {"4", "2", "5"}) {
        ASSERT_TRUE(Reach(ScreenId::SelectCharacter));
        ClickOn(std::string("Container/SelectChar") + character);
        ASSERT_TRUE(Reach(ScreenId::Customization));
        Game().Tap(Key::Return);
    }
    ASSERT_TRUE(Reach(ScreenId::SelectSong));
    Choose("songInfo/2");

    String firstStage;
    for (const size_t dancers : {2, 1}) {
        ASSERT_TRUE(Game().RunUntil([&] { return IsIn(DancePhase::Intro) && !Application().IsChangingState(); }));
        const DancingControllers& players = Top<DanceState>()->GetControllers();
        ASSERT_EQ(players.size(), dancers);
        const String& stage = Top<DanceState>()->GetLevelName();
        if (dancers == 2) firstStage = stage;
        EXPECT_FALSE(stage.empty());
        EXPECT_EQ(stage, firstStage) << "the match goes on on its stage";
        Game().RunFor(1);
        const Image intro = Look("match_intro" + std::to_string(dancers));
        // Each side's prompt stands in its own half, where that side's dancer stands.
        EXPECT_GT(CountPromptPixels(intro, 0), 100);
        if (dancers == 1) {
            EXPECT_EQ(CountPromptPixels(intro, 1), 0) << "the lone dancer is asked on the right";
        }
        Game().Tap(Key::Space);
        Game().Tap(Key::Return);
        Game().Step(2);
        ASSERT_TRUE(IsIn(DancePhase::Dancing));
        while (Song::Instance().GetTime() < 30) {
            PressDueSteps();
            Game().Step();
        }
        EXPECT_GT(players[0]->GetScore(), 0);
        if (dancers == 2) {
            EXPECT_EQ(players[1]->GetScore(), 0) << "only the left half of the keyboard was played";
        }
        Look("match_dance" + std::to_string(dancers));
        ASSERT_NO_FATAL_FAILURE(AwaitResults());
        Look("match_results" + std::to_string(dancers));
        Game().Tap(Key::Return);
    }
    EXPECT_TRUE(Game().RunUntil([&] { return IsIn(DancePhase::HighScoreEntry); }));
}

TEST_F(Modes, FourShareTwoMatsInCoopOnceBothHaveJoined) {
    LaunchToMainMenu();
    for (const PadType type : {PadType::DanceMat, PadType::Gamepad, PadType::DanceMat})
        platform::Input().ConnectPad(type);
    Choose("tavrolo/menu/Multiplayer");
    ASSERT_TRUE(Reach(ScreenId::MultiplayerMode));
    Choose("tavrolo/menu/mp_coop");
    EXPECT_FALSE(TopMenu().FindItem("Container/Players3")->IsFocusable());
    ClickOn("Container/Players4");
    ASSERT_TRUE(Reach(ScreenId::ControlsSelect));
    Choose("menu/controlSelect/dancemat");
    ASSERT_TRUE(Reach(ScreenId::RegisterControls));

    Game().Tap(1, PadButton::X);  // A gamepad cannot join mats.
    Game().Tap(Key::Return);
    ASSERT_TRUE(Reach(ScreenId::RegisterControls));
    EXPECT_TRUE(TopMenu().FindItem("Container/message")->IsVisible());
    Game().Tap(2, PadButton::X);
    Game().Tap(Key::Return);
    for (int player = 0; player < 4; ++player) {
        ASSERT_TRUE(Reach(ScreenId::SelectCharacter));
        EXPECT_EQ(GameLogic::Instance().GetPlayerController(player), player % 2 * 2);
        ClickOn("Container/SelectChar0");
        ASSERT_TRUE(Reach(ScreenId::Customization));
        Game().Tap(Key::Return);
    }
    ASSERT_TRUE(Reach(ScreenId::SelectSong));
    Choose("songInfo/0");

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Game().RunUntil([&] { return IsIn(DancePhase::Intro) && !Application().IsChangingState(); }));
        Game().Tap(0, PadButton::A);
        EXPECT_TRUE(IsIn(DancePhase::Intro));
        Game().Tap(2, PadButton::A);
        while (IsIn(DancePhase::Dancing)) {
            PressDueSteps();
            Game().Step();
        }
        ASSERT_NO_FATAL_FAILURE(AwaitResults());
        EXPECT_EQ(Top<DanceState>()->GetControllers()[1]->GetScore(), 0);
        Game().Tap(Key::Return);
    }
    const auto& table =
        GameData::Instance().GetHighScores(GameMode::MultiplayerCoop).GetTable(ControlCategory::DanceMat, 0);
    EXPECT_EQ((std::set<std::string>{table[0].name, table[1].name}),
              (std::set<std::string>{"Star + Nova", "Echo + Flow"}));
}

TEST_F(Modes, ThePlayerOnTheUsersPadIsPlayerOneWhicheverPadsJoin) {
    LaunchToMainMenu(kSeen);
    for (int pad = 0; pad < 3; ++pad) platform::Input().ConnectPad(PadType::Gamepad);
    ASSERT_NO_FATAL_FAILURE(ReachFaceOffPads(3));
    // As if the second pad had started the game.
    GameLogic::Instance().SetPlayerController(1, 0);
    Game().Tap(0, PadButton::X);
    Game().Step(2);

    const auto names = [](int seat) {
        return std::string(TopMenu().Find<MenuText>("Container/PlayerName" + std::to_string(seat))->GetText());
    };
    EXPECT_EQ(names(2), "Star");
    EXPECT_EQ(names(1), "Nova[br]Echo");
    EXPECT_FALSE(TopMenu().FindItem("Container/PlayerName3")->IsVisible());
    // Every seat shows its own pad's number, dimmed until it has joined: one that showed another's would send the
    // player on that pad to the wrong seat.
    for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_EQ(TopMenu().Find<MenuControllerIcon>("Container/Icon" + std::to_string(seat))->GetIndex(), seat - 1);
    }
    Look("register_controls");
    ExpectTextsFit();

    platform::Input().MoveMouseTo(5, 5);
    Game().Tap(1, PadButton::A);
    Game().Tap(Key::Return);
    ASSERT_TRUE(Reach(ScreenId::SelectCharacter));
    const GameLogic& logic = GameLogic::Instance();
    EXPECT_EQ((std::vector{logic.GetPlayerController(0), logic.GetPlayerController(1), logic.GetPlayerController(2)}),
              (std::vector{1, 0, 0}));
}

TEST_F(Modes, OtherMatchesScoreEachSideApartInEveryRound) {
    const struct {
        const char* mode;
        int players, pads;
    } matches[] = {{"faceoff", 2, 2}, {"faceoff", 4, 4}, {"coop", 2, 0}, {"coop", 4, 0}};

    for (const auto& [mode, players, pads] : matches) {
        SCOPED_TRACE(mode + std::to_string(players));
        LaunchToMainMenu();
        for (int pad = 0; pad < pads; ++pad) platform::Input().ConnectPad(PadType::Gamepad);
        Choose("tavrolo/menu/Multiplayer");
        ASSERT_TRUE(Reach(ScreenId::MultiplayerMode));
        Choose(std::string("tavrolo/menu/mp_") + mode);
        ClickOn("Container/Players" + std::to_string(players));
        ASSERT_TRUE(Reach(ScreenId::ControlsSelect));
        Choose(pads > 0 ? "menu/controlSelect/controller" : "menu/controlSelect/keyboard");
        if (pads > 0) {
            ASSERT_TRUE(Reach(ScreenId::RegisterControls));
            for (int pad = 1; pad < pads; ++pad) Game().Tap(pad, PadButton::X);
        }
        ASSERT_TRUE(ReturnUntil([&] { return IsOn(ScreenId::SelectCharacter); }));
        for (int player = 0; player < players; ++player) {
            ASSERT_TRUE(Reach(ScreenId::SelectCharacter));
            ClickOn("Container/SelectChar0");
            ASSERT_TRUE(Reach(ScreenId::Customization));
            Game().Tap(Key::Return);
        }
        ASSERT_TRUE(Reach(ScreenId::SelectSong));
        Choose("songInfo/0");

        for (int round = 0; round < players / 2; ++round) {
            ASSERT_TRUE(Game().RunUntil([&] { return IsIn(DancePhase::Intro) && !Application().IsChangingState(); }));
            if (pads > 0) {
                for (const int side : {0, 1}) Game().Tap(2 * round + side, PadButton::A);
            } else {
                for (const Key key : {Key::Space, Key::Return}) Game().Tap(key);
            }
            Game().Step(2);
            ASSERT_TRUE(IsIn(DancePhase::Dancing));
            while (IsIn(DancePhase::Dancing)) {
                PressDueSteps(2 * round);
                Game().Step();
            }
            ASSERT_NO_FATAL_FAILURE(AwaitResults());
            const DancingControllers& sides = Top<DanceState>()->GetControllers();
            EXPECT_GT(sides[0]->GetScore(), 0) << "round " << round;
            EXPECT_EQ(sides[1]->GetScore(), 0) << "round " << round;
            Game().Tap(Key::Return);
        }
    }
}

TEST_F(Modes, BackingOutOfAMatchKeepsItsPlayerCountAndEndsThePlayersTurn) {
    LaunchToMainMenu();
    for (int pad = 0; pad < 2; ++pad) platform::Input().ConnectPad(PadType::Gamepad);
    ASSERT_NO_FATAL_FAILURE(ReachFaceOffPads(2));
    Game().Tap(1, PadButton::X);
    ClickOn("wiiBack");
    ASSERT_TRUE(Reach(ScreenId::ControlsSelect));
    EXPECT_EQ(GameLogic::Instance().GetPlayerCount(), 2);

    Choose("menu/controlSelect/controller");
    ASSERT_TRUE(Reach(ScreenId::RegisterControls));
    ClickOn("wiiContinue");
    ASSERT_TRUE(Reach(ScreenId::SelectCharacter));
    ClickOn("Container/SelectChar0");
    ASSERT_TRUE(Reach(ScreenId::Customization));
    Game().Tap(Key::Return);
    ASSERT_TRUE(Reach(ScreenId::SelectCharacter));
    ASSERT_EQ(GameLogic::Instance().customizationSlot, 1);

    ClickOn("wiiBack");
    ASSERT_TRUE(WaitFor<MessageBoxState>());
    Game().Step(2);
    ClickOn("Container/Continue");
    ASSERT_TRUE(Reach(ScreenId::MultiplayerMode));
    EXPECT_EQ(GameLogic::Instance().customizationSlot, 0);
}

TEST_F(Modes, BackingOutOfANewCareerLeavesItsSlotEmpty) {
    LaunchToMainMenu();
    ASSERT_NO_FATAL_FAILURE(BeginCareer());
    Game().Tap(Key::Escape);
    Game().Tap(Key::Escape);
    EXPECT_TRUE(Reach(ScreenId::SelectCharacter));
    EXPECT_FALSE(Career().inUse);
}

}  // namespace
}  // namespace tavrolo
