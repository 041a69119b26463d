#include "game/frontend/ingame/in_game_pause_menu.h"

#include "game/frontend/ingame/name_entry_menu.h"
#include "game/frontend/overlays/how_to_play_slides.h"
#include "game/frontend/panel_fixture.h"
#include "game/services/rules/game_settings.h"

namespace tavrolo {
namespace {

using testing::ElementsAre;

class PauseMenuTest : public PanelTest, public PauseMenuOwner {
protected:
    void Dance(GameMode mode = GameMode::Quickplay, EngineOptions options = {.graphics = false}) {
        StartIn(mode, options);
        BuildPauseMenu();
    }
    void BuildPauseMenu() {
        pause.Create();
        update = [this](float dt) { pause.Update(dt); };
        onMessage = [this](MessageId id, const Variant& data) { pause.OnMessage(id, data); };
    }

    Activity GetActivity() const override { return activity; }
    void ReplaySong() override { ++replays; }
    static bool IsPaused() { return GameSettings::Instance().IsPaused(); }
    void Escape() { Driver().Tap(Key::Escape); }

    InGamePauseMenu pause{*this};
    Activity activity = Activity::Dancing;
    int replays = 0;
};

TEST_F(PauseMenuTest, CountsDownOnlyWhereThereAreStepsToMeet) {
    Dance();
    activity = Activity::Uninterruptible;
    Escape();
    EXPECT_FALSE(IsPaused());

    activity = Activity::Outro;
    Escape();
    EXPECT_TRUE(IsPaused());
    EXPECT_FALSE(Item("Container|ReplaySong").IsFocusable());
    Escape();
    EXPECT_FALSE(IsPaused());
    // Resuming hides the list itself too, not only the menu around it.
    EXPECT_FALSE(MenuManager::Instance()
                     .FindMenu("IngamePauseMenuNormal")
                     ->Find<MenuItem>("Container")
                     ->HasFlag(MenuItem::kVisible));

    activity = Activity::Dancing;
    Escape();
    Choose("Container|ContinueGame");
    Driver().RunFor(2.8f);
    EXPECT_TRUE(IsPaused());
    EXPECT_FALSE(Item("Container").IsVisible());
    Driver().RunFor(0.3f);
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(TopMenu(), "");
}

TEST_F(PauseMenuTest, ACountdownCanBeInterruptedAndMayEndExactlyOnZero) {
    Dance();
    Escape();
    Escape();
    Escape();
    Driver().RunFor(4);
    EXPECT_TRUE(IsPaused());
    EXPECT_TRUE(Item("Container").IsVisible());

    pause.StartResume();
    pause.Update(2.99f);
    EXPECT_FALSE(IsPaused());
}

TEST_F(PauseMenuTest, AVolumeIsDraggedAndEscapeGoesBackOnePageAtATime) {
    Dance(GameMode::Quickplay, {.width = 1280, .height = 720});
    Escape();
    Look("pause");
    Choose("Container|HelpAndOptions");
    Look("pause_help");
    Choose("Container|AudioSettings");
    Choose("Container|SfxVolumeSlider");
    Look("pause_audio");
    EXPECT_NEAR(GameSettings::Instance().GetSfxVolume(), 0.5f, 0.01f);
    EXPECT_EQ(GameSettings::Instance().GetMusicVolume(), 1);

    Escape();
    EXPECT_EQ(TopMenu(), "IngameHelpMenu");
    EXPECT_THAT(TakeRequests(), ElementsAre("SaveState "));
    Escape();
    EXPECT_EQ(TopMenu(), "IngamePauseMenuNormal");
    EXPECT_FALSE(pause.IsCountingDown());
}

TEST_F(PauseMenuTest, TheAudioPageHasBothSlidersSayHowTheyStandAndShowTheirValues) {
    Dance();
    Menu& audio = *MenuManager::Instance().FindMenu("IngameAudioMenu");
    MenuSlider& sfx = *audio.Find<MenuSlider>("Container|SfxVolumeSlider");
    // A bar that has grown since its value was last shown, as a new layout would leave it.
    sfx.GetBackground().SetSize(sfx.GetBackground().GetSize() * 2.0f);
    Escape();
    Choose("Container|HelpAndOptions");

    Messages focusNews;
    onMessage = [&](MessageId id, const Variant& data) {
        const std::string name = MessageServer::Instance().GetMessageName(id);
        if (name.find("Volume") != std::string::npos && !name.ends_with("Changed")) focusNews.push_back(name);
        pause.OnMessage(id, data);
    };
    // Sent rather than clicked, so that the cursor cannot move the focus before it is looked at.
    Send("Menu/IngameHelp/AudioSettings");

    EXPECT_EQ(audio.GetFocusedItem(), audio.FindItem("Container|MusicVolumeSlider"));
    // The reset takes away the focus that the music had since the menu was built.
    EXPECT_THAT(focusNews,
                ElementsAre(kVolumeUnselectedMessage, kMusicVolumeSelectedMessage, kVolumeUnselectedMessage,
                            kSfxVolumeSelectedMessage, kVolumeUnselectedMessage, kMusicVolumeSelectedMessage));
    EXPECT_EQ(sfx.GetOverlay().GetSize().x, sfx.GetBackground().GetSize().x * sfx.GetValue());
}

TEST_F(PauseMenuTest, WhatTheMenusSetAfterTheirCastsWinsOverThem) {
    constexpr const char* kFrames[] = {"Container|MusicVolumeSlider|sliderMask",
                                       "Container|SfxVolumeSlider|sliderMask"};
    CastDocument audioCast;
    for (const char* frame : kFrames) {
        audioCast.members.push_back({frame, "", {FieldNode::Text("Texture", "[CP]/Menu/Textures/black.tga")}});
    }
    StartIn(GameMode::Quickplay);
    OverrideCast("IngameAudioMenu", audioCast);
    OverrideCast("IngamePauseMenuNormal",
                 {.members = {{"Container|Background Image", "", {FieldNode::Numbers("Visible", {1})}}}});
    Messages focusNews;
    onMessage = [&](MessageId id, const Variant&) {
        const std::string name = MessageServer::Instance().GetMessageName(id);
        if (name.ends_with("Selected") || name.ends_with("Unselected")) focusNews.push_back(name);
    };
    BuildPauseMenu();

    Menu& audio = *MenuManager::Instance().FindMenu("IngameAudioMenu");
    EXPECT_EQ(audio.GetFocusedItem(), audio.FindItem("Container|MusicVolumeSlider"));
    // The cast's load gives the music the focus quietly; then it passes to the sound effects and back, and each
    // slider says so.
    EXPECT_THAT(focusNews, ElementsAre(kVolumeUnselectedMessage, kSfxVolumeSelectedMessage, kVolumeUnselectedMessage,
                                       kMusicVolumeSelectedMessage));
    for (const char* frame : kFrames) {
        EXPECT_EQ(audio.Find<MenuImage>(frame)->GetTextureName(), "[CP]\\Menu\\TexturesXbox\\soundbar.TGA") << frame;
    }
    EXPECT_FALSE(MenuManager::Instance()
                     .FindMenu("IngamePauseMenuNormal")
                     ->FindItem("Container|Background Image")
                     ->HasFlag(MenuItem::kVisible));
}

TEST_F(PauseMenuTest, HearsNothingWhileTheHowToPlayOverlayIsUp) {
    Dance();
    Escape();
    Choose("Container|HelpAndOptions");
    Choose("Container|HowToPlay");
    Send("Menu/IngameHelp/Back");
    EXPECT_EQ(TopMenu(), "IngameHelpMenu");
    Send("HowToPlay/Close");
    Send("Menu/IngameHelp/Back");
    EXPECT_EQ(TopMenu(), "IngamePauseMenuNormal");
}

// The dance mat's words would tell a player at the keyboard to step on arrows.
TEST_F(PauseMenuTest, TheHelpTellsHowToPlayWithThePlayersOwnDevice) {
    Dance();
    GameLogic::Instance().SetDeviceType(DeviceType::Keyboard, 0);
    std::vector<int> topics;
    onMessage = [&](MessageId id, const Variant& data) {
        pause.OnMessage(id, data);
        if (const auto* sent = data.Get<GameStateParameters>(); sent && sent->GetName() == "HowToPlayOverlay") {
            GameStateParameters request = *sent;
            topics.push_back(request.GetInt("Topic"));
        }
    };
    Escape();
    Choose("Container|HelpAndOptions");
    Choose("Container|HowToPlay");
    EXPECT_THAT(topics, ElementsAre(static_cast<int>(HowToPlayTopic::KeyboardPlay)));
}

TEST_F(PauseMenuTest, AsksBeforeReplayingOrLeaving) {
    Dance();
    Escape();
    Choose("Container|ReplaySong");
    EXPECT_THAT(TakeRequests(), ElementsAre("MessageBoxState Menu/IngamePause/ReplaySong"));
    EXPECT_EQ(replays, 0);
    Send("Menu/IngamePause/ReplaySong/continue");
    EXPECT_EQ(replays, 1);
    EXPECT_FALSE(IsPaused());

    Escape();
    Send("Menu/IngamePause/BackStagemap/continue");
    GameLogic::Instance().SetGameMode(GameMode::Career);
    Escape();
    Send("Menu/IngamePause/BackStagemap/continue");
    GameLogic::Instance().trainingFlag = true;
    Escape();
    Send("Menu/IngamePause/BackStagemap/continue");
    Escape();
    Send("Menu/IngamePause/BackMainMenu/continue");
    EXPECT_THAT(TakeRequests(), ElementsAre("MainMenuState SelectSong", "MainMenuState stagemap",
                                            "MainMenuState TrainingSongSelection", "MainMenuState "));
}

// An entry that cannot be chosen must not look like those that can, in a song's last moments as in multiplayer.
TEST_F(PauseMenuTest, AReplayThatCannotBeChosenIsGreyedOut) {
    Dance(GameMode::Quickplay, {});
    activity = Activity::Outro;
    Escape();
    Step();
    const Image image = Screenshot("pause_outro", [] { MenuManager::Instance().Draw(); });
    const auto brightest = [&](std::string_view name) {
        const MenuItem& entry = Item(name);
        const Vector2 corner = TransformPoint2D(entry.GetWorldTransform(), {});
        int most = 0;
        for (int y = 0; y < TruncateToInt(entry.GetPixelSize().y); ++y) {
            for (int x = 0; x < TruncateToInt(entry.GetPixelSize().x); ++x) {
                most =
                    std::max<int>(most, image.GetPixel(TruncateToInt(corner.x) + x, TruncateToInt(corner.y) + y).R());
            }
        }
        return most;
    };
    EXPECT_GT(brightest("Container|ContinueGame"), 200);
    EXPECT_LT(brightest("Container|ReplaySong"), 160);
}

TEST_F(PauseMenuTest, MultiplayerCannotReplay) {
    Dance(GameMode::MultiplayerCoop);
    Escape();
    EXPECT_FALSE(Item("Container|ReplaySong").IsFocusable());
}

TEST_F(PauseMenuTest, ANewCareerHasNoStageMapToGoTo) {
    Dance(GameMode::Career);
    Escape();
    EXPECT_FALSE(Item("Container|BackStagemap").IsVisible());
}

TEST_F(PauseMenuTest, AControllerErrorKeepsTheGamePaused) {
    Dance();
    Escape();
    pause.SetControllerError(InGamePauseMenu::ControllerError::Disconnected, 1);
    pause.StartResume();
    Driver().RunFor(3.1f);
    EXPECT_TRUE(IsPaused());
    EXPECT_TRUE(Item("Container").IsVisible());
    EXPECT_THAT(TakeRequests(), ElementsAre("MessageBoxState ControllerError"));
}

TEST_F(PanelTest, TheNameEntryKeepsANameWhileItIsOpen) {
    StartIn(GameMode::Career, {.width = 1280, .height = 720});
    const Menu* popup = OpenNameEntryMenu();
    SetEnteredName("Zoe");
    Look("name_entry");
    EXPECT_EQ(popup->GetFocusedItem(), FindNameEntry());
    EXPECT_EQ(GetEnteredName(), "ZOE ");
    CloseNameEntryMenu();
    EXPECT_EQ(GetEnteredName(), "");
}

}  // namespace
}  // namespace tavrolo
