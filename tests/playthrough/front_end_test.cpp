#include "playthrough/front_end.h"

#include <algorithm>
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/data/messages/message_server.h"
#include "game/dance/state/dance_state.h"
#include "game/frontend/credits/credits_state.h"
#include "game/frontend/host/screen_table.h"
#include "game/frontend/leaderboards/leaderboards_overlay.h"
#include "game/frontend/overlays/balance_board_check_overlay.h"
#include "game/frontend/overlays/how_to_play_overlay.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/frontend/screens/song_select_screen.h"
#include "game/menu/items/menu_slider.h"
#include "game/menu/menu_input.h"
#include "game/menu/menu_manager.h"
#include "game/menu/standard_parts.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/game_settings.h"
#include "game/services/save/display_settings.h"
#include "game/services/save/game_data.h"
#include "game/services/song/song_list.h"
#include "game/services/state/state_requests.h"
#include "playthrough/scripted_dancer.h"

namespace tavrolo {
namespace {

void Send(std::string_view message) {
    MessageServer::Instance().SendMessage(message);
}

TEST_F(FrontEnd, QuickplayLeadsFromTheLogosThroughADanceAndBack) {
    Launch({}, kUnseen);
    ASSERT_TRUE(WaitFor<MainMenuState>());
    ASSERT_TRUE(Reach(ScreenId::MainMenu));
    EXPECT_EQ(TopMenu().GetName(), "SplashScreen");
    EXPECT_EQ(Host().GetMusic().GetVolumeLevels().left, 0.75f);

    Game().Tap(Key::Return);
    Choose("tavrolo/menu/Quickplay");
    Game().Click(5, 5);
    ASSERT_TRUE(Reach(ScreenId::SelectSong));
    EXPECT_EQ(Ring().GetEntryCount(), 5);
    EXPECT_EQ(Host().GetMusic().GetVolumeLevels().left, 0);

    const auto& screen = static_cast<SongSelectScreen&>(*Host().GetScreen(ScreenId::SelectSong));
    EXPECT_EQ(screen.GetPreviewedEntry(), 0);
    PointAtEntry("songInfo/3");
    EXPECT_EQ(screen.GetPreviewedEntry(), 3);
    EXPECT_TRUE(screen.GetPreview().IsOpen());
    Send("Tavrolo/HomeButtonShow");
    EXPECT_TRUE(screen.GetPreview().IsPaused());

    Game().Tap(Key::Return);
    ASSERT_TRUE(WaitFor<DanceState>());
    EXPECT_EQ(Song::Instance().GetRecord().index, 3);
    EXPECT_EQ(GameLogic::Instance().GetGameMode(), GameMode::Quickplay);

    // Every step is hit, and whatever else the dance shows is dismissed with Return.
    bool scored = false;
    for (int frame = 0; frame < 30000 && !Top<MainMenuState>(); ++frame) {
        const DanceState* dance = Top<DanceState>();
        scored |= dance && dance->GetPhase() == DancePhase::Results;
        if (dance && dance->GetPhase() == DancePhase::Dancing) {
            PressDueSteps();
            Game().Step();
        } else {
            Game().Tap(Key::Return);
            ASSERT_TRUE(WaitFor<GameState>());
        }
    }
    EXPECT_TRUE(scored);
    ASSERT_TRUE(Reach(ScreenId::SelectSong));
    Game().Tap(Key::Escape);
    ASSERT_TRUE(Reach(ScreenId::MainMenu));
    EXPECT_EQ(TopMenu().GetName(), "MainMenu");
    EXPECT_GT(Host().GetMusic().GetVolumeLevels().left, 0);
}

TEST_F(FrontEnd, TheSongRingStaysWithinTheSongList) {
    LaunchToMainMenu();
    SongList::Instance().GetSettings().songs.resize(2);
    Choose("tavrolo/menu/Quickplay");
    ASSERT_TRUE(Reach(ScreenId::SelectSong));
    EXPECT_EQ(Ring().GetEntryCount(), 2);

    Send("songInfo/2\n");
    EXPECT_THAT(TakeReports(), testing::HasSubstr("song 2"));
    EXPECT_TRUE(Reach(ScreenId::SelectSong));

    GameData::Instance().GetCurrentCareerRecord().SetBestScore(0, ControlCategory::GestureOrKeyboard, 9'999'999);
    ASSERT_GT(GameData::Instance().GetCurrentCareerRecord().GetHighestReachableSong(false), 1);
    Host().RequestScreen(ScreenId::TrainingSongSelection);
    ASSERT_TRUE(Reach(ScreenId::TrainingSongSelection));
    EXPECT_EQ(Ring().GetEntryCount(), 2);
}

TEST_F(FrontEnd, TheSongRingsButtonLeadsToTheDancers) {
    LaunchToMainMenu();
    Choose("tavrolo/menu/Quickplay");
    ASSERT_TRUE(Reach(ScreenId::SelectSong));
    ClickOn("SongSelectMenu/customizeButton");
    ASSERT_TRUE(Reach(ScreenId::SelectCharacter));
    Game().Tap(Key::Escape);
    ASSERT_TRUE(Reach(ScreenId::SelectSong));
    PointAtEntry("songInfo/0");
    ClickOn("SongSelectMenu/customizeButton");
    ASSERT_TRUE(Reach(ScreenId::SelectCharacter));

    ClickOn("Container/SelectChar1");
    const CustomizationOptions& look = GameData::Instance().GetCustomizationOptions(0);
    EXPECT_EQ(GameLogic::Instance().GetChosenCharacter(0), 4);
    EXPECT_EQ(look.GetGender(), Gender::Male);
    EXPECT_EQ(look.GetMesh(Slot::Base), 1);
    EXPECT_EQ(look.GetMesh(Slot::Hair), look.FindStartOutfit()->hair);
}

TEST_F(FrontEnd, TwoPlayersAtAKeyboardSeeTheirKeysAndAreAskedBeforeLeaving) {
    Launch({"name=MainMenuState", "screen=ControlsSelect"}, {1024, 768});
    ASSERT_TRUE(Reach(ScreenId::ControlsSelect));
    GameLogic::Instance().SetGameMode(GameMode::MultiplayerCoop);
    Choose("menu/controlSelect/keyboard");
    ASSERT_TRUE(WaitFor<HowToPlayOverlay>());
    Game().RunFor(0.5f);
    Game().Tap(Key::Return);
    Game().Tap(Key::Return);
    ASSERT_TRUE(Reach(ScreenId::SelectCharacter));
    EXPECT_EQ(GameLogic::Instance().GetDeviceType(1), DeviceType::SharedKeyboard);
    Look("front_end_whose_turn");

    Game().Tap(Key::Escape);
    ASSERT_TRUE(WaitFor<MessageBoxState>());
    Game().Tap(Key::Return);
    ASSERT_TRUE(Reach(ScreenId::SelectCharacter));
    EXPECT_EQ(MenuManager::Instance().CountVisibleMenus(), 1);
}

TEST_F(FrontEnd, BackShowsTheTitleAndExitAsksFirst) {
    LaunchToMainMenu();
    Game().Tap(Key::Escape);
    EXPECT_EQ(TopMenu().GetName(), "SplashScreen");
    Game().Click(5, 5);

    Choose("tavrolo/menu/ExitGame");
    ASSERT_TRUE(WaitFor<MessageBoxState>());
    Game().Step(2);
    ClickOn("Container/Cancel");
    ASSERT_TRUE(Reach(ScreenId::MainMenu));

    Choose("tavrolo/menu/ExitGame");
    ASSERT_TRUE(WaitFor<MessageBoxState>());
    Game().Step(2);
    ClickOn("Container/Continue");
    EXPECT_FALSE(Game().Runner().IsRunning());
}

TEST_F(FrontEnd, ALaterRequestWinsAndNothingIsHeardDuringAChange) {
    Launch({"name=MainMenuState", "screen=Nowhere"}, kUnseen);
    ASSERT_TRUE(Reach(ScreenId::MainMenu));
    Host().RequestScreen(ScreenId::Audio);
    Game().RunFor(0.8f);
    Host().RequestScreen(ScreenId::Options);
    Game().RunFor(0.8f);
    EXPECT_EQ(Host().GetCurrentScreen(), ScreenId::MainMenu);
    Send("tavrolo/menu/Quickplay");
    ASSERT_TRUE(Reach(ScreenId::Options));
    EXPECT_EQ(MenuManager::Instance().CountVisibleMenus(), 1);

    for (int slot = 0; slot < kScreenCount; ++slot) {
        if (const auto id = static_cast<ScreenId>(slot); !Host().GetScreen(id)) Host().RequestScreen(id);
    }
    Game().Step();
    EXPECT_FALSE(Host().IsChangingScreen());
}

TEST_F(FrontEnd, VolumesAndResolutionSurviveARestart) {
    LaunchToMainMenu({.width = 1600, .height = 900});
    Choose("tavrolo/menu/Options");
    ASSERT_TRUE(Reach(ScreenId::Options));
    Choose("tavrolo/menu/Audio");
    ASSERT_TRUE(Reach(ScreenId::Audio));
    ClickOn(*TopMenu().FindItem("Container|MusicVolumeSlider"), 0.3f);
    ClickOn(*TopMenu().FindItem("Container|SfxVolumeSlider"), 0.6f);
    EXPECT_FLOAT_EQ(Host().GetMusic().GetVolumeLevels().right, 0.3f);
    ClickOn("wiiBack");
    ASSERT_TRUE(Reach(ScreenId::Options));

    Choose("tavrolo/menu/Resolution");
    ASSERT_TRUE(Reach(ScreenId::Resolution));
    Choose("tavrolo/menu/Resolution 1600 900");
    ASSERT_TRUE(WaitFor<MessageBoxState>());
    Game().Step(2);
    Look("front_end_restart_notice");
    ClickOn("Container/Continue");
    ASSERT_TRUE(Reach(ScreenId::Options));

    LaunchToMainMenu();
    EXPECT_FLOAT_EQ(GameSettings::Instance().GetMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(GameSettings::Instance().GetSfxVolume(), 0.6f);
    EXPECT_EQ(DisplaySettings::Load(false), (platform::DisplayMode{1600, 900}));
}

TEST_F(FrontEnd, TheAudioPageFramesOnlyTheSlidersThatItShowsAndKeepsTheHiddenOnesVolume) {
    Launch({"name=MainMenuState", "screen=Audio"}, kUnseen);
    ASSERT_TRUE(Reach(ScreenId::Audio));
    Menu& menu = TopMenu();
    const auto isShownSliderAt = [&](const Vector2& point) {
        for (int i = 0; i < menu.GetItemCount(); ++i) {
            const auto* slider = dynamic_cast<const MenuSlider*>(menu.GetItem(i));
            if (slider && slider->IsVisible() && slider->HitTest(point)) return true;
        }
        return false;
    };
    int frames = 0;
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        const MenuItem& item = *menu.GetItem(i);
        if (!item.GetName().ends_with("|sliderMask") || !item.IsVisible()) continue;
        ++frames;
        EXPECT_TRUE(isShownSliderAt(PointOn(item))) << item.GetName() << " frames no slider";
    }
    EXPECT_EQ(frames, 2);

    auto* remote = menu.Find<MenuSlider>("Container|wiiRemoteVolumeSlider");
    ASSERT_TRUE(remote);
    EXPECT_FALSE(remote->IsVisible());
    remote->SetValue(0.4f);
    remote->FireEvent(MenuEvent::ValueChanged);
    EXPECT_FLOAT_EQ(GameSettings::Instance().GetRemoteVolume(), 0.4f);
}

TEST_F(FrontEnd, TheStudioMenusBackButtonLeadsBack) {
    Launch({"name=MainMenuState", "screen=Training"}, kUnseen);
    ASSERT_TRUE(Reach(ScreenId::Training));
    ClickOn("wiiBack");
    EXPECT_TRUE(Reach(ScreenId::SelectSong));
}

TEST_F(FrontEnd, TheOptionsLeadToTheHelpAndTheCredits) {
    Launch({"name=MainMenuState", "screen=Options"}, kUnseen);
    ASSERT_TRUE(Reach(ScreenId::Options));
    const int usualEntries = Ring().GetEntryCount();
    // The tables of the two-player modes are named by the high scores' own name and the mode's.
    for (const auto& [action, modeText] :
         {std::pair("tavrolo/menu/HighScoreCoop", 10028), std::pair("tavrolo/menu/HighScoreFaceOff", 10029)}) {
        int entry = 0;
        while (entry < Ring().GetEntryCount() && Ring().GetEntry(entry).action != action) ++entry;
        ASSERT_LT(entry, Ring().GetEntryCount()) << action;
        EXPECT_EQ(Ring().GetEntry(entry).text, GetMenuText(10070) + " " + GetMenuText(modeText));
    }
    Choose("tavrolo/menu/HowToPlay");
    ASSERT_TRUE(Reach(ScreenId::HowToPlay));

    PointAtEntry("tavrolo/menu/HowToPlay/Keyboard");
    EXPECT_EQ(Ring().GetEntry(Ring().GetEntryInSlot(Ring().GetHighlightedSlot())).textId, kKeyboardText);
    Game().Tap(Key::Return);
    ASSERT_TRUE(WaitFor<HowToPlayOverlay>());
    Game().RunFor(0.5f);
    for (int slide = 0; slide < 10 && Top<HowToPlayOverlay>(); ++slide) {
        Game().Tap(Key::Return);
        Game().Step(3);
    }
    ASSERT_TRUE(Reach(ScreenId::HowToPlay));

    Game().Tap(Key::Escape);
    ASSERT_TRUE(Reach(ScreenId::Options));
    // A front end made during the studio's training, as after a training song, leads to the choice of controls too.
    GameLogic::Instance().trainingFlag = true;
    EXPECT_EQ(Ring().GetEntryCount(), usualEntries);
    RequestSwitch(GameStateParameters("MainMenuState").SetString("screen", "Options"));
    ASSERT_TRUE(WaitFor<MainMenuState>());
    ASSERT_TRUE(Reach(ScreenId::Options));
    EXPECT_EQ(Ring().GetEntryCount(), usualEntries + 1);
    Choose("tavrolo/menu/ControlsSelection");
    ASSERT_TRUE(Reach(ScreenId::ControlsSelect));
    ClickOn("wiiBack");
    ASSERT_TRUE(Reach(ScreenId::Options));

    Choose("tavrolo/menu/Credits");
    EXPECT_TRUE(WaitFor<CreditsState>());
}

TEST_F(FrontEnd, ASizeThatCannotBeStoredIsNotPromisedForTheNextStart) {
    Launch({"name=MainMenuState", "screen=Resolution"}, kUnseen);
    ASSERT_TRUE(Reach(ScreenId::Resolution));
    std::filesystem::remove_all(PathOf("config/kestrava"));
    WriteText("config/kestrava", "a file in the settings folder's place");
    Choose("tavrolo/menu/Resolution 1280 720");
    Game().RunFor(1);
    EXPECT_FALSE(Top<MessageBoxState>());
    EXPECT_EQ(Host().GetCurrentScreen(), ScreenId::Resolution);
    EXPECT_THAT(TakeReports(), testing::HasSubstr("not changed"));
}

TEST_F(FrontEnd, BackFromTheOptionsAndTheSizesLeavesTheFrameToTheMenusAsWell) {
    Launch({"name=MainMenuState", "screen=Resolution"}, kUnseen);
    for (const auto& [screen, parent] :
         {std::pair(ScreenId::Resolution, ScreenId::Options), std::pair(ScreenId::Options, ScreenId::MainMenu)}) {
        ASSERT_TRUE(Reach(screen));
        Game().Tap(Key::Escape);
        // Still the frame in which the key came up.
        ASSERT_TRUE(IsActionOn(GameAction::kMenuBack));
        EXPECT_FALSE(Host().GetScreen(screen)->HandleInput(1 / 60.0f));
        EXPECT_TRUE(Reach(parent));
    }
}

/// A menu over the screens that notes each frame in which the menus take their input.
class InputProbe : public MessageListener {
public:
    InputProbe() : menu(MenuManager::Instance().CreateMenu("Probe", true)) {
        MenuItem* item = menu->Add("Probe/Item");
        item->SetFocusable();
        item->SetEventAction(MenuEvent::Focused, "probe/inputStep");
        menu->SetFocus(item);
        MessageServer::Instance().AddListener(this);
    }
    ~InputProbe() override { MenuManager::Instance().ReleaseMenu(menu); }

    bool OnMessage(MessageId id, const Variant& /*data*/) override {
        if (IsMessage(id, "probe/inputStep")) ++steps;
        return false;
    }

    int steps = 0;

private:
    Menu* menu;
};

TEST_F(FrontEnd, OnlySomeScreensKeepTheFrameOfTheBackKeyFromTheMenus) {
    struct Case {
        ScreenId screen;
        // Opens what the back key then closes, so that the screen stays.
        const char* opening;
        bool keepsTheFrame;
    };
    for (const auto& [screen, opening, keepsTheFrame] : {
             Case{ScreenId::ControlsSelect, nullptr, false},
             Case{ScreenId::HowToPlay, nullptr, false},
             Case{ScreenId::MultiplayerMode, "tavrolo/menu/mp_coop", false},
             Case{ScreenId::Leaderboards, nullptr, true},
             Case{ScreenId::SelectSong, nullptr, true},
             Case{ScreenId::HighScores, "selectStageScreen/0", true},
         }) {
        const char* name = std::ranges::find(GetScreenTable(), screen, &ScreenKind::id)->name;
        SCOPED_TRACE(name);
        Launch({"name=MainMenuState", std::string("screen=") + name}, kUnseen);
        ASSERT_TRUE(Reach(screen));
        if (opening) Send(opening);
        Game().Step();
        {
            InputProbe probe;
            platform::Input().SetKey(Key::Escape, true);
            Game().Step();
            probe.steps = 0;
            platform::Input().SetKey(Key::Escape, false);
            Game().Step();
            EXPECT_EQ(probe.steps, keepsTheFrame ? 0 : 1);
            Game().Step();
            EXPECT_EQ(probe.steps, keepsTheFrame ? 1 : 2);
        }
        Game().Step();
        // Either way the key went back: out of the screen, or out of what lay open on it.
        EXPECT_EQ(Host().IsChangingScreen(), !opening);
    }
}

TEST_F(FrontEnd, TheBackMessageEndsItsDeliveryOnlyWhereTheScreenSaysSo) {
    struct Case {
        ScreenId screen;
        bool consumed;
    };
    for (const auto& [screen, consumed] : {
             Case{ScreenId::SelectCharacter, false},
             Case{ScreenId::ControlsSelect, false},
             Case{ScreenId::Audio, false},
             Case{ScreenId::HighScores, false},
             Case{ScreenId::SelectSong, false},
             Case{ScreenId::MultiplayerMode, false},
             Case{ScreenId::Training, false},
             Case{ScreenId::TrainingSongSelection, false},
             Case{ScreenId::RegisterControls, false},
             Case{ScreenId::SaveSlotSelection, true},
             Case{ScreenId::Options, true},
             Case{ScreenId::Resolution, true},
             Case{ScreenId::HowToPlay, true},
             Case{ScreenId::Leaderboards, true},
         }) {
        const char* name = std::ranges::find(GetScreenTable(), screen, &ScreenKind::id)->name;
        SCOPED_TRACE(name);
        Launch({"name=MainMenuState", std::string("screen=") + name}, kUnseen);
        ASSERT_TRUE(Reach(screen));
        const MessageId back = MessageServer::Instance().GetMessageId(kMenuBackMessage);
        EXPECT_EQ(Host().GetScreen(screen)->OnMessage(back, {}), consumed);
    }
}

TEST_F(FrontEnd, BackFromThePlayerCountClosesItWithoutAFocusLeftBehind) {
    Launch({"name=MainMenuState", "screen=MultiplayerMode"}, kUnseen);
    ASSERT_TRUE(Reach(ScreenId::MultiplayerMode));
    Send("tavrolo/menu/mp_faceoff");
    Menu* popup = MenuManager::Instance().FindMenu("PlayerCountMenu");
    ASSERT_TRUE(popup && popup->IsVisible());
    ASSERT_TRUE(popup->GetFocusedItem());

    Send(kMenuBackMessage);
    Game().Step();
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(popup->GetFocusedItem()) << "a count would be chosen from the hidden popup";
    EXPECT_FALSE(Host().IsChangingScreen());
}

TEST_F(FrontEnd, AUsedSlotIsContinuedWithReturnAlone) {
    LaunchToMainMenu();
    GameData::Instance().GetCareerRecord(0).inUse = true;
    Send("tavrolo/menu/Career");
    ASSERT_TRUE(Reach(ScreenId::SaveSlotSelection));
    Send("tavrolo/menu/slot/0");
    Game().Step(2);
    ASSERT_TRUE(MenuManager::Instance().FindMenu("UseSaveSlotMenu")->IsVisible());
    // The popup's choices take no arrow keys: a player without a pointer continues from where the focus is.
    Game().Tap(Key::Return);
    Game().Step();
    EXPECT_TRUE(Host().IsChangingScreen());
}

TEST_F(FrontEnd, WithAPadQuickplayAsksForTheDevice) {
    LaunchToMainMenu();
    platform::Input().ConnectPad(platform::PadType::DanceMat);
    Choose("tavrolo/menu/Quickplay");
    ASSERT_TRUE(Reach(ScreenId::ControlsSelect));
    EXPECT_EQ(Ring().GetEntryCount(), 2);
    Choose("menu/controlSelect/dancemat");
    ASSERT_TRUE(Reach(ScreenId::SelectSong));
    EXPECT_EQ(GameLogic::Instance().GetDeviceType(3), DeviceType::DanceMat);

    Game().Tap(Key::Escape);
    ASSERT_TRUE(Reach(ScreenId::ControlsSelect));
    Game().Tap(Key::Escape);
    EXPECT_TRUE(Reach(ScreenId::MainMenu));
}

TEST_F(FrontEnd, OnlyAPassedBoardCheckLeadsOn) {
    Launch({"name=MainMenuState", "screen=ControlsSelect", "Control=CONTROLLER"});
    ASSERT_TRUE(Reach(ScreenId::ControlsSelect));
    for (const bool passes : {false, true}) {
        EXPECT_EQ(GameLogic::Instance().GetDeviceType(0), DeviceType::Controller);
        BalanceBoardCheckOverlay::Push(passes);
        ASSERT_TRUE(WaitFor<BalanceBoardCheckOverlay>());
        Look("front_end_balance_board");
        for (int twice = 0; twice < 2; ++twice) {
            Send(passes ? "balance board/calibration success" : "balance board/calibration fail");
        }
        ASSERT_TRUE(Reach(passes ? ScreenId::SelectSong : ScreenId::ControlsSelect));
    }
    EXPECT_EQ(GameLogic::Instance().GetDeviceType(0), DeviceType::BalanceBoard);
}

TEST_F(FrontEnd, ASongOpensItsLeaderboard) {
    Launch({"name=MainMenuState", "screen=LeaderBoards"}, kUnseen);
    ASSERT_TRUE(Reach(ScreenId::Leaderboards));
    Choose("stageLeaderboards/3");
    ASSERT_TRUE(WaitFor<LeaderboardsOverlay>());
    EXPECT_EQ(Top<LeaderboardsOverlay>()->GetCursor().board, 6);
}

std::string ModeName(const platform::DisplayMode& mode) {
    return std::to_string(mode.width) + "x" + std::to_string(mode.height);
}

class EveryScreen : public FrontEnd, public testing::WithParamInterface<platform::DisplayMode> {};

TEST_P(EveryScreen, CanBeSeenAndPointedAt) {
    const std::string suffix = "_" + ModeName(GetParam());
    Launch({"name=MainMenuState"}, {GetParam().width, GetParam().height});
    ASSERT_TRUE(Reach(ScreenId::MainMenu));
    Look("screen_Title" + suffix);
    Game().Tap(Key::Return);

    // Without a score the stage map would start the first song.
    GameData::Instance().GetCurrentCareerRecord().SetBestScore(0, ControlCategory::GestureOrKeyboard, 1);
    // A player comes to the dressing room by way of a character, which gives the look its first pieces.
    GameLogic::Instance().SetGameMode(GameMode::Quickplay);
    Host().RequestScreen(ScreenId::SelectCharacter);
    ASSERT_TRUE(Reach(ScreenId::SelectCharacter));
    ClickOn("Container/SelectChar3");
    ASSERT_TRUE(Reach(ScreenId::Customization));

    for (const bool again : {false, true}) {
        for (const ScreenKind& kind : GetScreenTable()) {
            SCOPED_TRACE(kind.name);
            GameLogic::Instance().SetGameMode(GameMode::Quickplay);
            Host().RequestScreen(kind.id);
            ASSERT_TRUE(Reach(kind.id));
            if (MenuManager::Instance().CountVisibleMenus() == 0) continue;

            // A window of fewer than 720 lines, offered no other size here, leaves the sizes' ring empty.
            const bool nothingToChoose = kind.id == ScreenId::Resolution && Ring().GetEntryCount() == 0;
            if (!nothingToChoose) ExpectAllWithinReach();
            if (!again) continue;
            Look("screen_" + (kind.name + suffix));
            ExpectTextsFit(*TopMenu().GetRoot());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FrontEnd, EveryScreen,
                         testing::Values(platform::DisplayMode{1280, 720}, platform::DisplayMode{1920, 1080},
                                         platform::DisplayMode{1024, 768}, platform::DisplayMode{1024, 576}),
                         [](const auto& info) { return ModeName(info.param); });

}  // namespace
}  // namespace tavrolo
