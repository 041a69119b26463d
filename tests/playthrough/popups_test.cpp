#include <filesystem>

#include <gmock/gmock.h>

#include "engine/data/messages/message_server.h"
#include "engine/data/object/factory.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "game/frontend/credits/credits_state.h"
#include "game/frontend/leaderboards/leaderboards_overlay.h"
#include "game/frontend/overlays/how_to_play_overlay.h"
#include "game/frontend/overlays/story_overlay.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/frontend/popups/save_state.h"
#include "game/menu/menu_manager.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"
#include "game/services/state/state_requests.h"
#include "playthrough/playthrough.h"
#include "support/screenshot.h"

namespace tavrolo {
namespace {

using testing::ElementsAre;

constexpr const char* kProfile = "data/kestrava/profile.dat";
constexpr const char* kShared = "data/kestrava/shared.dat";

/// The least that a state must do to host popups. It notes the answers of the box "Test".
class Host : public GameState, public MessageListener {
public:
    void Init(GameStateParameters& parameters) override { screen = parameters.GetString("screen"); }
    void Load(GameStateParameters&) override {
        MessageBoxState::CreateMenus();
        SaveState::CreateSaveMenu();
    }
    void Start(GameStateParameters&) override {
        MessageServer::Instance().AddListener(this);
        MouseCursor::Instance().Show(true, true);
    }
    void Exit() override {
        MessageBoxState::ReleaseMenus();
        SaveState::ReleaseSaveMenu();
    }
    void Update(float dt) override { MenuManager::Instance().Update(dt); }
    void Render() override {
        const ScopedCamera camera(GetOrthogonalCamera());
        RenderDevice::Instance().Clear(ClearFlags::All, {60, 30, 110});
        MenuManager::Instance().Draw();
    }
    bool OnMessage(MessageId id, const Variant& data) override {
        for (const char* answer : {"continue", "cancel", "closed"}) {
            if (IsMessage(id, String("Test/") + answer)) heard.push_back(answer);
        }
        if (IsMessage(id, kHowToPlayClosedMessage)) heard.push_back("slides");
        if (IsMessage(id, "storymode/popup close")) heard.push_back("story " + std::to_string(data.GetOr(-1)));
        return false;
    }

    String screen;
    std::vector<std::string> heard;
};

class Popups : public Playthrough, public testing::WithParamInterface<int> {
protected:
    void LaunchHost() {
        Quit();
        Factory<GameState>::Instance().Register<Host>("Host");
        Launch({"name=Host"}, {GetParam(), GetParam() == 1280 ? 720 : 768});
        Factory<GameState>::Instance().Register<Host>("MainMenuState");
    }

    void LookAt(const std::string& name) { Look(name + "_" + std::to_string(GetParam())); }

    /// In pixels, on the menu on top.
    static Vector3 CenterOf(const char* item) {
        const MenuItem& found = *MenuManager::Instance().GetTopVisibleMenu()->FindItem(item);
        return Vector3(found.GetPixelSize().x / 2, found.GetPixelSize().y / 2, 1) * found.GetWorldTransform();
    }

    void ClickOn(const char* item) {
        const Vector3 center = CenterOf(item);
        Game().Click(center.x, center.y);
    }

    /// Runs the save state until it has left, or is waiting for an answer.
    void RunSaveState(SaveState::Mode mode) {
        SaveState::PushSave(mode);
        ASSERT_TRUE(WaitFor<SaveState>());
        Game().RunFor(0.5f);
    }
};

TEST_P(Popups, AQuestionAnswersWithThePreselectedOrTheClickedButton) {
    LaunchHost();
    Host& host = *Top<Host>();
    for (const bool okay : {true, false}) {
        MessageBoxState::ShowOkayCancel("Test", "Leaving so soon?", "The night is young, and the floor is yours.", "No",
                                        "Yes", okay);
        ASSERT_TRUE(WaitFor<MessageBoxState>());
        Game().Step(2);
        // A highlight lasts until it has been drawn, and a play-through draws only the frames that it looks at.
        LookAt("message_box");
        Game().Step();
        LookAt("message_box");
        Game().Tap(Key::Return);
        ASSERT_TRUE(WaitFor<Host>());
    }
    ShowSignInPrompt("Test");
    ASSERT_TRUE(WaitFor<MessageBoxState>());
    Game().Step(2);
    ClickOn("Container/Cancel");
    ASSERT_TRUE(WaitFor<Host>());
    EXPECT_THAT(host.heard, ElementsAre("continue", "closed", "cancel", "closed", "cancel", "closed"));
}

TEST_P(Popups, APopupLiesOverAMenuThatItsHostOpenedLater) {
    LaunchHost();
    // As the results of a dance are, after the popups' menus have been built.
    auto results = std::make_unique<Menu>("Results");
    results->Load();
    Menu* late = MenuManager::Instance().PushMenu(std::move(results));
    late->SetVisible(true);

    MessageBoxState::ShowMessage("Test", "Well danced", "Your score is kept.", "Okay");
    ASSERT_TRUE(WaitFor<MessageBoxState>());
    EXPECT_EQ(MenuManager::Instance().GetTopVisibleMenu()->GetName(), "MessageBox");
    Game().Tap(Key::Return);
    ASSERT_TRUE(WaitFor<Host>());

    SaveState::PushSave(SaveState::Mode::Shared);
    ASSERT_TRUE(WaitFor<SaveState>());
    EXPECT_EQ(MenuManager::Instance().GetTopVisibleMenu()->GetName(), "SaveMessage");
    ASSERT_TRUE(WaitFor<Host>());
    MenuManager::Instance().ReleaseMenu(late);
}

TEST_P(Popups, ASaveOfNoKnownModeGoesAtOnceAndWritesNothing) {
    LaunchHost();
    RunSaveState(SaveState::Mode::Check);
    RunSaveState(SaveState::Mode::ProfileAndShared);
    ASSERT_TRUE(WaitFor<Host>());
    const std::vector<uint8_t> profile = ReadFile(kProfile), shared = ReadFile(kShared);
    GameData::Instance().GetHighScores(GameMode::Quickplay).Insert(ControlCategory::DanceMat, 3, 4711, "LOST");

    RequestPush(GameStateParameters("SaveState").SetInt("Mode", 4));
    EXPECT_TRUE(Game().RunUntil([&] { return Top<Host>() && !Application().IsChangingState(); }, 1));
    EXPECT_EQ(ReadFile(kProfile), profile);
    EXPECT_EQ(ReadFile(kShared), shared);
}

TEST_P(Popups, ADamagedSaveIsRepairedOnlyWhenThePlayerAgreesAndTheOtherFileStays) {
    LaunchHost();
    RunSaveState(SaveState::Mode::Check);
    EXPECT_FALSE(SaveState::IsUp());
    GameData::Instance().GetHighScores(GameMode::Quickplay).Insert(ControlCategory::DanceMat, 3, 4711, "KEEP");
    RunSaveState(SaveState::Mode::ProfileAndShared);
    EXPECT_TRUE(SaveState::IsUp()) << "The message stays for a second";
    LookAt("saving");
    ASSERT_TRUE(WaitFor<Host>());

    const std::vector<uint8_t> shared = ReadFile(kShared);
    const std::vector<uint8_t> damaged(GameData::kFileSize, 0x55);
    WriteFile(kProfile, damaged);
    for (const char* answer : {"Container/Cancel", "Container/Continue"}) {
        EXPECT_EQ(ReadFile(kProfile), damaged);
        LaunchHost();
        RunSaveState(SaveState::Mode::Check);
        LookAt("save_repair");
        // The two answers stand apart, one on each side of the middle.
        const float middle = CenterOf("Container/Background Image").x;
        EXPECT_NEAR(middle - CenterOf("Container/Continue").x, CenterOf("Container/Cancel").x - middle, 1);
        EXPECT_GT(CenterOf("Container/Cancel").x, middle + 100);
        ClickOn(answer);
        ASSERT_TRUE(WaitFor<Host>());
    }
    TakeReports();
    EXPECT_NE(ReadFile(kProfile), damaged);
    EXPECT_EQ(ReadFile(kShared), shared);
    EXPECT_EQ(GameData::Instance().GetHighScores(GameMode::Quickplay).GetTable(ControlCategory::DanceMat, 3)[0].score,
              4711u);
}

TEST_P(Popups, AFailedSaveLeadsBackToTheMainMenu) {
    LaunchHost();
    RunSaveState(SaveState::Mode::Check);
    std::filesystem::remove_all(PathOf("data/kestrava"));
    WriteText("data/kestrava", "A file where the folder should be");
    // As during a dance, which saves when it ends: the error asks nothing, so the cursor stays away.
    MouseCursor::Instance().Show(false, true);
    RunSaveState(SaveState::Mode::Shared);
    Game().RunFor(2);
    LookAt("save_failed");
    TakeReports();
    EXPECT_FALSE(MouseCursor::Instance().IsShown());
    // A lone answer stands in the middle of the box.
    EXPECT_NEAR(CenterOf("Container/Continue").x, CenterOf("Container/Background Image").x, 1);

    ASSERT_TRUE(Top<SaveState>());
    Game().Tap(Key::Return);
    ASSERT_TRUE(WaitFor<Host>());
    EXPECT_FALSE(GameData::Instance().HasSaveGameManager());
}

TEST_P(Popups, TheLeaderboardsPageAndWrapAndCanBeReopenedAfterASwitch) {
    LaunchHost();
    LeaderboardsOverlay::Open(40);
    ASSERT_TRUE(WaitFor<LeaderboardsOverlay>());
    const LeaderboardCursor& cursor = Top<LeaderboardsOverlay>()->GetCursor();
    const struct {
        Key key;
        int board, entry;
    } steps[] = {{Key::Right, 0, 0}, {Key::X, 1, 0},         {Key::Left, 41, 0}, {Key::PageDown, 41, 8},
                 {Key::Up, 41, 7},   {Key::PageDown, 41, 8}, {Key::Down, 41, 9}};
    for (const auto& [key, board, entry] : steps) {
        Game().Step();
        Game().Tap(key);
        EXPECT_EQ(std::pair(cursor.board, cursor.entry), std::pair(board, entry));
    }
    LookAt("leaderboards");
    ExpectTextsFit();

    RequestSwitch(GameStateParameters("Host"));
    ASSERT_TRUE(WaitFor<Host>());
    LeaderboardsOverlay::Open(0);
    ASSERT_TRUE(WaitFor<LeaderboardsOverlay>());
    Game().Step();
    Game().Tap(Key::B);
    EXPECT_TRUE(WaitFor<Host>());
}

TEST_P(Popups, TheCreditsEndByThemselvesOrOnAKey) {
    LaunchHost();
    RequestSwitch(GameStateParameters("CreditsState"));
    ASSERT_TRUE(WaitFor<CreditsState>());
    Game().RunFor(9);
    LookAt("credits_start");
    Game().RunFor(11);
    LookAt("credits_logos");
    ASSERT_TRUE(WaitFor<Host>(60));
    EXPECT_EQ(Top<Host>()->screen, "Options");

    GameLogic::Instance().SetGameMode(GameMode::Career);
    RequestSwitch(GameStateParameters("CreditsState"));
    ASSERT_TRUE(WaitFor<CreditsState>());
    Game().RunFor(0.5f);
    Game().Tap(Key::Return);
    ASSERT_TRUE(WaitFor<Host>(2));
    EXPECT_EQ(Top<Host>()->screen, "StageMap");
}

TEST_P(Popups, ALogoLeavesTheCreditsOnlyOnceItHasLeftTheScreen) {
    LaunchHost();
    RequestSwitch(GameStateParameters("CreditsState"));
    ASSERT_TRUE(WaitFor<CreditsState>());
    FloatRect leaving;
    // More of it above the top than a line of text is high, and the rest still on the screen.
    ASSERT_TRUE(Game().RunUntil(
        [&] {
            const CreditsState* credits = Top<CreditsState>();
            for (const FloatRect& logo : credits ? credits->GetRoll().GetLogoAreas() : std::vector<FloatRect>()) {
                if (logo.y < -logo.height / 2 && logo.y + logo.height > 4) leaving = logo;
            }
            return !credits || leaving.height > 0;
        },
        60));
    ASSERT_GT(leaving.height, 0);
    const Image image = Game().Capture();
    SaveScreenshot(ScreenshotName("credits_logo_leaving_" + std::to_string(GetParam())), image);
    int lit = 0;
    for (int y = 0; y < static_cast<int>(leaving.y + leaving.height) - 1; ++y) {
        for (int x = static_cast<int>(leaving.x); x < static_cast<int>(leaving.x + leaving.width); ++x) {
            lit += image.GetPixel(x, y) != Color32::kBlack;
        }
    }
    EXPECT_GT(lit, 100);
}

TEST_P(Popups, TheSlidesIgnoreAnEarlyPressAndCloseAfterTheLast) {
    const struct {
        const char* name;
        void (*open)();
        int slides;
    } series[] = {
        {"controls", HowToPlayOverlay::OpenControls, 4},
        {"multiplayer", HowToPlayOverlay::OpenMultiplayerControls, 2},
        {"keyboard", [] { HowToPlayOverlay::OpenGamePlay(DeviceType::Keyboard); }, 4},
        {"mat", [] { HowToPlayOverlay::OpenGamePlay(DeviceType::DanceMat); }, 4},
    };
    LaunchHost();
    for (const auto& [name, open, slides] : series) {
        open();
        open();
        ASSERT_TRUE(WaitFor<HowToPlayOverlay>());
        Game().Tap(Key::Return);
        Game().RunFor(0.5f);
        for (int slide = 0; slide < slides; ++slide) {
            ASSERT_TRUE(Top<HowToPlayOverlay>()) << name;
            LookAt(String::CreateFormatted("how_to_play_%s%d", name, slide));
            Game().Tap(Key::Return);
            Game().Step();
        }
        ASSERT_TRUE(Top<Host>()) << name;
    }
    EXPECT_EQ(Top<Host>()->heard, std::vector<std::string>(4, "slides"));
}

TEST_P(Popups, EveryStorySegmentShowsAndAnnouncesItsEnd) {
    LaunchHost();
    Host& host = *Top<Host>();
    for (const int segment : {0, 1, 2, 3, 4, 5, 6, 7, 8, 99}) {
        RequestPush(
            GameStateParameters("StoryModeOverlay").SetInt("storysegment", segment).SetInt("selfpop", segment != 99));
        ASSERT_TRUE(WaitFor<StoryModeOverlay>());
        LookAt("story" + std::to_string(segment));
        Game().Tap(Key::Return);
        Game().Step();
        EXPECT_EQ(host.heard.back(), "story " + std::to_string(segment));
        EXPECT_EQ(GameLogic::Instance().storyPopupShown, segment == 99);
    }
    // One that its owner is to pop hears the player for as long as it stays.
    Game().Tap(Key::Return);
    Game().Step();
    EXPECT_EQ(std::ranges::count(host.heard, "story 99"), 2);
}

INSTANTIATE_TEST_SUITE_P(ScreenWidth, Popups, testing::Values(1280, 1024));

}  // namespace
}  // namespace tavrolo
