#include <utility>

#include "engine/data/messages/message_server.h"
#include "engine/data/object/factory.h"
#include "engine/render/device/render_device.h"
#include "engine/text/text_manager.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/gestures/synthetic_motion.h"
#include "game/dance/hud/advanced_gesture_dance_bar.h"
#include "game/dance/hud/hud.h"
#include "game/dance/hud/voice_over_display.h"
#include "game/dance/hud/voice_over_manager.h"
#include "game/dance/state/dance_state.h"
#include "game/frontend/host/main_menu_state.h"
#include "game/frontend/ingame/in_game_menus.h"
#include "game/frontend/leaderboards/leaderboards_overlay.h"
#include "game/frontend/overlays/how_to_play_overlay.h"
#include "game/menu/items/menu_text.h"
#include "game/menu/menu.h"
#include "game/menu/menu_manager.h"
#include "game/services/audio/audio_player.h"
#include "game/services/audio/audio_player_data.h"
#include "game/services/rules/game_settings.h"
#include "game/services/rules/leaderboards.h"
#include "game/services/save/game_data.h"
#include "game/services/song/song_list.h"
#include "game/services/state/state_requests.h"
#include "game/stage/characters/character_manager.h"
#include "game/stage/effects/fx_manager.h"
#include "playthrough/overlap.h"
#include "playthrough/playthrough.h"
#include "playthrough/scripted_dancer.h"
#include "support/screenshot.h"

namespace tavrolo {
namespace {

class Dance : public Playthrough {
protected:
    void Enter(std::vector<std::string> parameters = {}, EngineOptions options = {.width = 1280, .height = 720}) {
        parameters.insert(parameters.begin(), {"name=DanceState", "Song=angels.wav", "Level=ST1"});
        Launch(parameters, options);
        ASSERT_TRUE(Top<DanceState>());
    }

    void StartSong() {
        Game().Tap(Key::Return);
        ASSERT_TRUE(Reach(DancePhase::Dancing, 1));
    }

    /// A face-off of two at the keyboard, each half of which skips its side's intro.
    void StartMatch() {
        Enter({"PlayerCount=2"}, {.graphics = false});
        Game().Tap(Key::Space);
        Game().Tap(Key::Return);
        ASSERT_TRUE(Reach(DancePhase::Dancing, 1));
    }

    [[nodiscard]] bool Reach(DancePhase phase, float seconds) {
        return Game().RunUntil([&] { return Top<DanceState>() && Top<DanceState>()->GetPhase() == phase; }, seconds);
    }

    /// Hits every step until the song ends or `done` says so.
    void DanceWell(const std::function<bool()>& done = [] { return false; }) {
        while (Top<DanceState>()->GetPhase() == DancePhase::Dancing && !done()) {
            PressDueSteps();
            Game().Step();
        }
    }

    /// Dances the move that the song asks for, at its tempo, with a motion sensor that the test makes up.
    [[nodiscard]] bool DanceGestures(const std::function<bool()>& done) {
        const float secondsPerBeat = Song::Instance().GetSecondsPerBeat();
        while (!done()) {
            if (const Gesture* move = GestureManager::Instance().GetActiveGesture(0)) {
                synthetic::Feed(move->GetDeviceIndex(), synthetic::DanceOf(move->GetName()),
                                Song::Instance().GetTime() / secondsPerBeat);
            }
            if (!Top<DanceState>() || Top<DanceState>()->GetPhase() != DancePhase::Dancing) return false;
            Game().Step();
        }
        return true;
    }

    const DancingController& Player(int index = 0) { return *Top<DanceState>()->GetControllers()[index]; }
    static HighScoresData::Entry BestEntry(ControlCategory category) {
        const HighScoresData& scores = GameData::Instance().GetHighScores(GameMode::Quickplay);
        return scores.GetTable(category, Song::Instance().GetRecord().index)[0];
    }
    static float SongTime() { return Song::Instance().GetTime(); }
};

float ScoreOfPerfectDance() {
    float score = 0;
    for (const SongEvent* event : Song::Instance().GetEvents()) {
        const auto& step = dynamic_cast<const ControllerEvent&>(*event);
        score += step.IsHold() ? 10 + 10 * step.duration : 20;
    }
    return score;
}

TEST_F(Dance, FromTheIntroToAHighScoreThatOutlastsTheGame) {
    Enter();
    Game().RunFor(2);
    Look("dance_intro");
    StartSong();

    DanceWell([] { return SongTime() > 20; });
    Look("dance_verse");
    DanceWell([&] { return Player().GetBonusPower() > 0.9f && SongTime() > 40; });
    Look("dance_chorus");
    platform::Input().SetKey(Key::Space, true);
    DanceWell([&] { return Player().GetBonusPower() < 0.7f; });
    platform::Input().SetKey(Key::Space, false);
    EXPECT_TRUE(Player().IsBonusActive());
    Look("dance_bonus");
    DanceWell();
    const auto score = static_cast<uint32_t>(Player().GetScore());
    EXPECT_GT(score, ScoreOfPerfectDance());

    Game().RunFor(2);
    Look("dance_outro");
    ASSERT_TRUE(Reach(DancePhase::Results, 20));
    Game().RunFor(1.5f);
    Look("dance_results");
    ExpectTextsFit();
    Game().Tap(Key::Escape);
    ASSERT_TRUE(Reach(DancePhase::HighScoreEntry, 20));
    Game().RunFor(1);
    Look("dance_high_scores");

    Enter({}, {.graphics = false});
    EXPECT_EQ(BestEntry(ControlCategory::GestureOrKeyboard).score, score);
    EXPECT_EQ(BestEntry(ControlCategory::GestureOrKeyboard).name, "Star");
}

TEST_F(Dance, APerfectDanceScoresWhatItsChartHolds) {
    Enter({}, {.graphics = false});
    StartSong();
    DanceWell();
    EXPECT_NEAR(Player().GetScore(), ScoreOfPerfectDance(), 0.01f * ScoreOfPerfectDance());
}

TEST_F(Dance, EverySongOnTheMatEntersTheScoreOfItsChartInTheTable) {
    Enter({"Control=dancemat"}, {.graphics = false});
    platform::Input().ConnectPad(PadType::DanceMat);
    for (int index = 0; index < kMaxSongs; ++index) {
        const SongDescription& song = SongList::Instance().GetSong(index);
        SCOPED_TRACE(song.name);
        RequestSwitch(GameStateParameters("DanceState").SetString("Song", song.name).SetString("Level", "ST1"));
        Game().Step(2);
        ASSERT_TRUE(WaitFor<DanceState>());
        ASSERT_NO_FATAL_FAILURE(StartSong());
        DanceWell();
        EXPECT_GE(Player().GetCombo(), std::ssize(Song::Instance().GetEvents()));

        ASSERT_TRUE(Reach(DancePhase::Results, 20));
        Game().RunFor(1);
        Game().Tap(Key::Escape);
        ASSERT_TRUE(Reach(DancePhase::HighScoreEntry, 20));
        EXPECT_NEAR(BestEntry(ControlCategory::DanceMat).score, ScoreOfPerfectDance(), 0.01f * ScoreOfPerfectDance());
    }
}

TEST_F(Dance, TheStarPowerShowStartsAndEndsInTheFramesOfTheBonus) {
    const auto shown = [] { return FxManager::Instance().GetCurrentSetup(); };
    Enter({}, {.graphics = false});
    StartSong();
    DanceWell([&] { return Player().GetBonusPower() > 0.9f; });
    const int song = shown();
    platform::Input().SetKey(Key::Space, true);
    DanceWell([&] { return Player().IsBonusActive(); });
    platform::Input().SetKey(Key::Space, false);
    const int starPower = shown();
    EXPECT_NE(starPower, song);
    EXPECT_GE(starPower, 0);

    DanceWell([&] { return !Player().IsBonusActive(); });
    EXPECT_NE(shown(), starPower);
}

TEST_F(Dance, EveryDancerOfAFaceOffWhoTiesForTheBestScoreWins) {
    // Nobody dances, so both have the best score.
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    ASSERT_TRUE(Reach(DancePhase::SongEnded, 600));
    ASSERT_EQ(Player(0).GetScore(), Player(1).GetScore());
    for (int dancer = 0; dancer < 2; ++dancer) {
        EXPECT_EQ(CharacterManager::Instance().GetDancer(dancer)->GetCurrentAnimation(),
                  CharacterAnimation::EndDanceWin)
            << dancer;
    }
}

TEST_F(Dance, AMatchReplayedFromItsResultsPassesTheIntroThatItsPlayersSkipped) {
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    ASSERT_TRUE(Reach(DancePhase::Results, 600));
    Game().RunFor(1.5f);

    MessageServer::Instance().SendMessage("Menu/ScoreScreen/Replay");
    ASSERT_TRUE(Reach(DancePhase::Intro, 3));
    EXPECT_TRUE(Reach(DancePhase::Dancing, 0.1f));
}

TEST_F(Dance, StandingStillFailsAndAReplayStartsAfresh) {
    Enter();
    StartSong();
    ASSERT_TRUE(Reach(DancePhase::Failed, 120));
    Game().RunFor(1.5f);
    Look("dance_failed");
    ExpectTextsFit();

    MessageServer::Instance().SendMessage("Menu/YouFailedScreen/Replay");
    ASSERT_TRUE(Reach(DancePhase::Intro, 3));
    StartSong();
    Game().RunFor(4);
    EXPECT_EQ(Top<DanceState>()->GetPhase(), DancePhase::Dancing);
    EXPECT_NEAR(SongTime(), 4, 0.1f);
}

TEST_F(Dance, AGestureDancerFillsTheWingsWhileTheDummyShowsTheMove) {
    Enter({"Control=gesture"});
    StartSong();
    auto* bar = Hud::Instance().GetMenu()->Find<AdvancedGestureDanceBar>("DanceBar0");
    ASSERT_TRUE(bar);
    const GestureManager& gestures = GestureManager::Instance();

    ASSERT_TRUE(DanceGestures([&] { return gestures.GetActiveSlot() != -1 && Player().GetBonusPower() > 0.4f; }));
    Game().RunFor(0.5f);
    EXPECT_EQ(bar->GetDancer().GetCurrent(), gestures.GetActiveSlot());
    EXPECT_GT(bar->GetDancer().GetWeight(gestures.GetActiveSlot()), 0.9f);
    EXPECT_GE(bar->GetWingFrame(), 5);
    Look("gesture_dance");

    ASSERT_TRUE(DanceGestures([&] { return Player().GetBonusPower() > 0.95f; }));
    platform::Input().SetKey(Key::Space, true);
    ASSERT_TRUE(DanceGestures([&] { return Player().IsBonusActive() && Player().GetBonusPower() < 0.9f; }));
    platform::Input().SetKey(Key::Space, false);
    Game().RunFor(0.3f);
    Look("gesture_dance_bonus");
    EXPECT_GT(Player().GetScore(), 0);
}

TEST_F(Dance, AGestureDancerWhoDoesNotMoveFails) {
    Enter({"Control=gesture"}, {.graphics = false});
    StartSong();
    EXPECT_TRUE(Reach(DancePhase::Failed, 120));
}

TEST_F(Dance, APauseFreezesTheSongAndTheDancersUntilTheCountdownEnds) {
    const auto leadPosition = [] { return CharacterManager::Instance().GetPosition(0); };
    Enter();
    StartSong();
    DanceWell([] { return SongTime() > 12; });

    Game().Tap(Key::Escape);
    const float time = SongTime();
    const Vector3 position = leadPosition();
    Game().RunFor(1);
    Look("dance_paused");
    ExpectTextsFit();
    Game().Tap(Key::Escape);
    Game().RunFor(2.5f);
    Look("dance_countdown");
    EXPECT_EQ(SongTime(), time);
    EXPECT_EQ(leadPosition(), position);

    Game().RunFor(1.5f);
    EXPECT_NEAR(SongTime(), time + 1, 0.1f);
    EXPECT_NE(leadPosition(), position);

    // The pause menu's options, and their sound page.
    Game().Tap(Key::Escape);
    for (const auto& [page, name] : {std::pair(ingame::kHelpMessage, "dance_paused_options"),
                                     std::pair(ingame::kAudioMessage, "dance_paused_audio")}) {
        MessageServer::Instance().SendMessage(page);
        Game().RunFor(1);
        Look(name);
        ExpectTextsFit();
    }
}

TEST_F(Dance, ThePauseMenuRestartsTheSongAndLeavesItWithoutAScore) {
    const auto pauseAndConfirm = [&](const char* entry) {
        DanceWell([] { return SongTime() > 15; });
        EXPECT_GT(Player().GetScore(), 0);
        Game().Tap(Key::Escape);
        MessageServer::Instance().SendMessage(String(entry) + "/continue");
    };
    Enter({}, {.graphics = false});
    StartSong();
    const int song = Song::Instance().GetRecord().index;

    pauseAndConfirm("Menu/IngamePause/ReplaySong");
    ASSERT_TRUE(Reach(DancePhase::Intro, 1));
    EXPECT_EQ(Player().GetScore(), 0);
    StartSong();

    pauseAndConfirm("Menu/IngamePause/BackMainMenu");
    ASSERT_TRUE(WaitFor<MainMenuState>());
    const HighScoresData& scores = GameData::Instance().GetHighScores(GameMode::Quickplay);
    EXPECT_EQ(scores.GetTable(ControlCategory::GestureOrKeyboard, song)[0].score, 0u);
}

TEST_F(Dance, ACopyIsAFreshStateThatLeavesTheDanceAlone) {
    Enter({}, {.graphics = false});
    StartSong();
    DanceWell([] { return SongTime() > 5; });
    {
        const std::unique_ptr<GameState> copy = Factory<GameState>::Instance().Clone(*Top<DanceState>());
        const auto* fresh = dynamic_cast<const DanceState*>(copy.get());
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->GetPhase(), DancePhase::Intro);
        EXPECT_TRUE(fresh->GetControllers().empty());
    }
    const float score = Player().GetScore();
    DanceWell([] { return SongTime() > 10; });
    EXPECT_EQ(Top<DanceState>()->GetPhase(), DancePhase::Dancing);
    EXPECT_GT(Player().GetScore(), score);
}

TEST_F(Dance, AStartingDanceLeavesTheWindowAndItsCopyTransparentBlack) {
    Launch({"name=SplashScreenState"});
    GameStateParameters parameters("DanceState");
    parameters.SetString("Song", "angels.wav").SetString("Level", "ST1");
    DanceState dance;
    dance.CreateCameras();
    dance.Init(parameters);
    dance.Load(parameters);

    RenderDevice& device = RenderDevice::Instance();
    RenderWindow& window = device.GetMainWindow();
    window.Bind();
    device.Clear(ClearFlags::All, Color32::kWhite, 0, 1);
    window.ResolveBackBuffer();
    dance.Start(parameters);
    for (const Ref<Texture>& picture : {window.GetTexture(), window.GetResolvedTexture()}) {
        const Image image = device.ReadPixels(*picture);
        EXPECT_EQ(CountPixels(image, Color32::kBlack.WithAlpha(0)), image.GetWidth() * image.GetHeight());
    }
    dance.Exit();
    dance.ReleaseCameras();
}

TEST_F(Dance, EveryDanceLoadsTheMovesLoopLengthsWhateverItsControls) {
    Enter({"Control=dancemat"}, {.graphics = false});
    // The settings give each move two beats or more, and a move without them has one.
    for (int slot = 0; slot < GestureManager::kSlotCount; ++slot) {
        EXPECT_GE(GestureManager::Instance().GetSettingValue(slot), 2) << GestureManager::GetGestureName(slot);
    }
}

TEST_F(Dance, TheOutroGoesOnToTheResultsOnlyWithTheHudOnTop) {
    Enter({}, {.graphics = false});
    StartSong();
    DanceWell();
    ASSERT_EQ(Top<DanceState>()->GetPhase(), DancePhase::SongEnded);

    Menu* cover = MenuManager::Instance().CreateMenu("Cover", true);
    Game().RunFor(1);
    Game().Tap(Key::Return);
    Game().RunFor(30);
    EXPECT_EQ(Top<DanceState>()->GetPhase(), DancePhase::SongEnded);

    MenuManager::Instance().ReleaseMenu(cover);
    Game().Step(2);
    Game().Tap(Key::Return);
    EXPECT_TRUE(Reach(DancePhase::Results, 1));
}

TEST_F(Dance, TheDancersResultTakesItsPlaceOnTheSongsLeaderboard) {
    Enter();
    StartSong();
    DanceWell();
    ASSERT_TRUE(Reach(DancePhase::Results, 20));
    const std::string score = std::to_string(static_cast<int>(Player().GetScore()));
    // The made-up rows run down to 900 or more on the first page.
    ASSERT_EQ(score.size(), 4);
    ASSERT_GE(score, "0950");
    const int board = Leaderboards::GetBoardIndex(Song::Instance().GetRecord().index, true);

    RequestSwitch(GameStateParameters("MainMenuState"));
    ASSERT_TRUE(WaitFor<MainMenuState>());
    LeaderboardsOverlay::Open(board);
    ASSERT_TRUE(WaitFor<LeaderboardsOverlay>());
    Menu& menu = *MenuManager::Instance().FindMenu("LeaderboardsMenu");
    // Without its colour.
    const auto cell = [&](const std::string& name, int row) {
        const std::string text(menu.Find<MenuText>("Table/" + name + std::to_string(row))->GetText());
        const size_t start = text.find(']') + 1;
        return text.empty() ? text : text.substr(start, text.rfind('[') - start);
    };
    const auto rowOf = [&] {
        for (int row = 1; row <= 8; ++row) {
            if (cell("GameTag", row) == "Star") return row;
        }
        return 0;
    };
    const auto expectScore = [&](int row) {
        for (int digit = 0; digit < 4; ++digit) {
            EXPECT_EQ(cell("Score" + std::to_string(row) + "_", digit + 3), score.substr(digit, 1)) << digit;
        }
    };
    Game().RunFor(1);
    const int row = rowOf();
    ASSERT_GT(row, 0);
    EXPECT_EQ(cell("Rank", row), std::to_string(row));
    expectScore(row);
    Look("leaderboards_own_result");

    // The player's own row, and on the dance mat's board none.
    for (const Key key : {Key::Y, Key::Y}) {
        Game().Tap(key);
        Game().Step(2);
    }
    EXPECT_EQ(rowOf(), 1);
    EXPECT_EQ(cell("Rank", 1), std::to_string(row));
    expectScore(1);
    EXPECT_EQ(cell("Rank", 2), "");
    Game().Tap(Key::X);
    Game().Step(2);
    EXPECT_EQ(cell("GameTag", 1), "");
}

TEST_F(Dance, OnlyTheCrowdOfADanceForOneBoos) {
    for (const auto& [players, boos] : {std::pair("PlayerCount=1", true), std::pair("PlayerCount=2", false)}) {
        SCOPED_TRACE(players);
        Enter({players}, {.graphics = false});
        Game().RunFor(1);
        const AudioPlayer& audio = AudioPlayer::Instance();
        EXPECT_TRUE(audio.IsSoundActive(audio.FindSoundId("crowd/crowd_cheer_loop_01")));
        EXPECT_EQ(audio.IsSoundActive(audio.FindSoundId("crowd/crowd_boo_medium_01")), boos);
    }
}

TEST_F(Dance, AResumedDanceMixesItsCrowdAgainAtTheEffectsVolumeOfTheMoment) {
    const AudioPlayer& audio = AudioPlayer::Instance();
    const auto cheers = [&] {
        return audio.GetSoundData(audio.FindSoundId("crowd/crowd_cheer_loop_01"))->GetVolumeLevels().left;
    };
    Enter({}, {.graphics = false});
    StartSong();
    // By then the crowd is as pleased as it can be, and stays so.
    DanceWell([] { return SongTime() > 20; });
    const float pleased = cheers();
    ASSERT_GT(pleased, 0);

    Game().Tap(Key::Escape);
    GameSettings& settings = GameSettings::Instance();
    settings.SetSfxVolume(settings.GetSfxVolume() / 2);
    Game().Tap(Key::Escape);
    DanceWell([] { return SongTime() > 26; });
    EXPECT_NEAR(cheers(), pleased / 2, 0.01f);
}

TEST_F(Dance, TheHostSpeaksOfAWonStageOnlyAfterItsLastSong) {
    struct Case {
        std::string song;
        std::string level;
        SoundId firstLine;
        SoundId lastLine;
    };
    // A stage's last song is its sixth, and a dance as good as this one wins it.
    for (const auto& [song, level, firstLine, lastLine] :
         {Case{"nothingleft2say.wav", "TU3", 18920, 18920}, Case{"iamtheguard.wav", "TU2", 18700, 18710}}) {
        SCOPED_TRACE(song);
        Launch({"name=DanceState", "Song=" + song, "Level=" + level, "GameMode=Career"}, {.graphics = false});
        ASSERT_TRUE(Top<DanceState>());
        GameData::Instance().GetCurrentCareerRecord().howToPlayShown = true;
        ASSERT_NO_FATAL_FAILURE(StartSong());
        DanceWell();
        ASSERT_TRUE(Reach(DancePhase::Results, 20));
        int queued = 0;
        for (SoundId line = firstLine; line <= lastLine; ++line)
            queued += VoiceOverManager::Instance().FindQueued(line) != nullptr;
        EXPECT_EQ(queued, 1);
    }
}

TEST_F(Dance, TheHostsCaptionGoesWithTheWelcomeThatTheIntroSkips) {
    Enter({"GameMode=Career"});
    GameData::Instance().GetCurrentCareerRecord().howToPlayShown = true;
    VoiceOverManager& host = VoiceOverManager::Instance();
    VoiceOverDisplay& caption = *host.GetDisplay();
    const auto drawn = [&] {
        const Image with = Game().Capture();
        const bool shown = std::exchange(caption.shown, false);
        const Image without = Game().Capture();
        caption.shown = shown;
        return !Difference(with, without).IsEmpty();
    };
    ASSERT_TRUE(Game().RunUntil([&] { return !host.IsQueueShorterThan(1); }, 3));
    Game().Step();
    Look("dance_host_welcome");
    EXPECT_TRUE(drawn());

    // The song starts by showing the display again, with nothing to say.
    Game().Tap(Key::Return);
    for (int frame = 0; frame < 10; ++frame) {
        if (host.IsQueueShorterThan(1)) {
            EXPECT_FALSE(drawn()) << "frame " << frame;
        }
        Game().Step();
    }
    EXPECT_EQ(Top<DanceState>()->GetPhase(), DancePhase::Dancing);
}

TEST_F(Dance, ACareersFirstDanceOnEachDeviceTeachesWithTheSlidesOfThatDevice) {
    struct Case {
        DeviceType device;
        int firstTip;
    };
    // The keys and sticks share their words; the mat has its own.
    for (const auto& [device, firstTip] :
         {Case{DeviceType::Keyboard, 22000}, Case{DeviceType::Controller, 22000}, Case{DeviceType::DanceMat, 23000}}) {
        SCOPED_TRACE(Song::GetControlName(device));
        Enter({"GameMode=Career", std::string("Control=") + Song::GetControlName(device)}, {.graphics = false});
        // The keyboard's steps are the stick's, so the front end would have left only its device behind.
        GameLogic::Instance().SetAllDeviceTypes(device);
        Game().Tap(Key::Return);
        ASSERT_TRUE(WaitFor<HowToPlayOverlay>());
        const Menu* slides = MenuManager::Instance().FindMenu("HowToPlayGamePlay");
        ASSERT_TRUE(slides);
        const auto* tip = const_cast<Menu*>(slides)->Find<MenuText>("HowToPlaySlide1/Text2");
        ASSERT_TRUE(tip);
        EXPECT_STREQ(tip->GetText().CStr(), TextManager::Instance().GetText(firstTip).CStr());
    }
}

TEST_F(Dance, MusicThatCannotBePlayedLeadsBackToTheFrontEndWithoutResults) {
    Enter({}, {.graphics = false});
    // The extra song of the list, whose music is not there to be played.
    GameLogic::Instance().downloadSong = true;
    bool resultsShown = false;
    Game().Tap(Key::Return);
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            const DanceState* dance = Top<DanceState>();
            resultsShown = resultsShown || (dance && dance->GetPhase() >= DancePhase::SongEnded);
            return Top<MainMenuState>() != nullptr;
        },
        30));
    EXPECT_FALSE(resultsShown);
    EXPECT_NE(TakeReports().find("cannot be played"), std::string::npos);
}

TEST_F(Dance, AnUnknownSongIsReportedAndLeadsToTheFrontEnd) {
    Launch({"name=DanceState", "Song=nothing.wav", "Level=ST1"}, {.graphics = false});
    EXPECT_TRUE(WaitFor<MainMenuState>());
    EXPECT_NE(TakeReports().find("nothing.wav"), std::string::npos);
}

}  // namespace
}  // namespace tavrolo
