#include <chrono>
#include <thread>

#include "engine/data/files/data_file_system.h"
#include "engine/data/messages/message_server.h"
#include "engine/data/object/factory.h"
#include "engine/input/input_controller.h"
#include "engine/text/text_manager.h"
#include "game/app/platform_paths.h"
#include "game/frontend/startup/language_select_state.h"
#include "game/frontend/startup/loading_popup.h"
#include "game/frontend/startup/splash_screen_state.h"
#include "game/services/input/game_action.h"
#include "game/services/state/state_requests.h"
#include "game/services/wardrobe/wardrobe.h"
#include "platform/input/input_collector.h"
#include "playthrough/playthrough.h"
#include "support/screenshot.h"

namespace tavrolo {
namespace {

std::string journal;

/// Writes down what happens to it, under the parameter "id".
class Probe : public GameState {
public:
    void Init(GameStateParameters& parameters) override { id = parameters.GetString("id"); }
    void Load(GameStateParameters& parameters) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(parameters.GetInt("loadMilliseconds")));
    }
    void Start(GameStateParameters&) override { journal += "+" + id; }
    void Exit() override { journal += "-" + id; }
    void Render() override {}
    void Update(float) override {
        if (InputController::Instance().GetValue(GameAction::kCreditsExit) != 0) journal += "!";
    }

private:
    String id;
};

GameStateParameters ProbeNamed(const char* id) {
    return GameStateParameters("Probe").SetString("id", id);
}

class Startup : public Playthrough {
protected:
    void LaunchProbe(const EngineOptions& options = {.graphics = false}) {
        Quit();
        journal.clear();
        Factory<GameState>::Instance().Register<Probe>("Probe");
        Launch({"name=Probe", "id=a"}, options);
    }
};

TEST_F(Startup, ASwitchWaitsForTheBlackFrameAndNoActionFiresDuringTheFade) {
    LaunchProbe();
    RequestSwitch(ProbeNamed("b"));
    Game().Step();
    Game().Tap(Key::Return);
    Game().RunFor(0.15f);
    EXPECT_EQ(journal, "+a");

    ASSERT_TRUE(WaitFor<Probe>());
    Game().Tap(Key::Return);
    EXPECT_EQ(journal, "+a-a+b!");
}

TEST_F(Startup, APopupThatArrivesDuringTheFadeHearsNoAction) {
    LaunchProbe();
    RequestSwitch(ProbeNamed("b"));
    Game().Step();
    RequestPush(ProbeNamed("popup"));
    // No time passes, so that the fade outlasts the load however slow that is.
    while (Application().GetStates().GetStateCount() < 2) Game().Step(1, 0);
    Game().Tap(Key::Return);
    EXPECT_EQ(journal, "+a+popup");
}

TEST_F(Startup, HoweverSwitchesOverlapOneStateIsLeftAndItHearsInput) {
    for (int framesBetween = 0; framesBetween < 45; framesBetween += 2) {
        SCOPED_TRACE(framesBetween);
        if (framesBetween == 0) LaunchProbe();
        RequestPush(ProbeNamed("popup"));
        RequestSwitch(ProbeNamed("b"));
        Game().Step(framesBetween);
        RequestSwitch(framesBetween % 4 ? ProbeNamed("c") : ProbeNamed("c").SetInt("DisableLoadingScreen", 0));
        ASSERT_TRUE(WaitFor<Probe>());

        Game().Tap(Key::Return);
        EXPECT_EQ(Application().GetStates().GetStateCount(), 1u);
        EXPECT_TRUE(journal.ends_with("+c!")) << journal;
    }
}

TEST_F(Startup, ASwitchThatComesAsThePictureEndsKeepsTheScreenCoveredUntilItsStateHasStarted) {
    LaunchProbe();
    RequestSwitch(ProbeNamed("b"));
    const LoadingPopup& popup = Application().GetLoadingScreen().GetPopup();
    // Right after the frame in which the picture is told to end: b is in place, and nothing is queued.
    ASSERT_TRUE(Game().RunUntil([&] { return journal.ends_with("+b"); }));
    ASSERT_EQ(popup.GetPhase(), LoadingPopup::Phase::Picture);

    RequestSwitch(ProbeNamed("c").SetInt("loadMilliseconds", 1500));
    while (!journal.ends_with("+c")) {
        ASSERT_TRUE(Application().GetLoadingScreen().HidesStates()) << journal;
        Game().Step();
    }
}

// The fade starts again but input stays as the first fade left it: on, now that b is in place.
TEST_F(Startup, ASecondSwitchDuringThePictureLeavesInputOn) {
    LaunchProbe();
    RequestSwitch(ProbeNamed("b"));
    ASSERT_TRUE(Game().RunUntil([&] { return journal.ends_with("+b"); }));
    ASSERT_EQ(Application().GetLoadingScreen().GetPopup().GetPhase(), LoadingPopup::Phase::Picture);

    RequestSwitch(ProbeNamed("c"));
    Game().Step();
    for (const InputMapperState& mapper : InputController::Instance().GetEnabledStates()) {
        EXPECT_TRUE(mapper.enabled) << mapper.name.CStr();
    }
    ASSERT_TRUE(WaitFor<Probe>());
    EXPECT_TRUE(journal.ends_with("+c")) << journal;
}

/// Counts the signs that a switch has been seen through.
struct FadeWitness : MessageListener {
    FadeWitness() { MessageServer::Instance().AddListener(this); }
    bool OnMessage(MessageId id, const Variant&) override {
        fadedIn += IsMessage(id, "ScreenFader/FinishedFadeIn");
        homeEnabled += IsMessage(id, "HomeButton/Enable");
        return false;
    }
    int fadedIn = 0, homeEnabled = 0;
};

// One that wants no loading screen puts the picture and its fade away until the next switch that wants one.
TEST_F(Startup, ASwitchWithoutLoadingScreenDuringThePictureEndsItWithoutAFade) {
    LaunchProbe();
    const FadeWitness witness;
    RequestSwitch(ProbeNamed("b"));
    ASSERT_TRUE(Game().RunUntil([&] { return journal.ends_with("+b"); }));
    RequestSwitch(ProbeNamed("c").SetInt("DisableLoadingScreen", 0));
    ASSERT_TRUE(WaitFor<Probe>());
    Game().RunFor(1);
    EXPECT_TRUE(journal.ends_with("+c")) << journal;
    EXPECT_FALSE(Application().IsChangingState());
    EXPECT_FALSE(Application().GetLoadingScreen().HidesStates());
    EXPECT_EQ(witness.fadedIn + witness.homeEnabled, 0);

    RequestSwitch(ProbeNamed("d"));
    ASSERT_TRUE(WaitFor<Probe>());
    EXPECT_EQ(witness.fadedIn, 1);
    EXPECT_EQ(witness.homeEnabled, 1);
    Game().Tap(Key::Return);
    EXPECT_TRUE(journal.ends_with("+d!")) << journal;
}

TEST_F(Startup, QuittingWhileTheLoaderThreadRunsEndsEveryState) {
    LaunchProbe();
    RequestPush(ProbeNamed("b"));
    Game().Step();
    RequestFinish();
    EXPECT_FALSE(Game().Runner().IsRunning());
    Quit();
    EXPECT_EQ(journal, "+a-b-a");
}

TEST_F(Startup, TheLoadingScreenShowsATip) {
    for (const auto& [width, height] : {std::pair(1280, 720), {1024, 768}}) {
        LaunchProbe({width, height});
        RequestSwitch(ProbeNamed("b"));
        Game().Step(17);
        const Image image = Look("loading_" + std::to_string(width));
        EXPECT_GT(CountPixels(image, Color32::kWhite), 1000);
    }
}

/// The first rows of the bands of lit rows in `image`, each a name (an accent is a few rows apart at most).
std::vector<int> TextBands(const Image& image) {
    constexpr int kLeastGap = 6;
    std::vector<int> tops;
    int unlitRows = kLeastGap;
    for (int y = 0; y < image.GetHeight(); ++y) {
        bool lit = false;
        for (int x = 0; x < image.GetWidth() && !lit; ++x) lit = image.GetPixel(x, y) != Color32::kBlack;
        if (lit && unlitRows >= kLeastGap) tops.push_back(y);
        unlitRows = lit ? 0 : unlitRows + 1;
    }
    // The last band must end above the bottom row: one that reaches it is cut off.
    if (unlitRows == 0) tops.push_back(-1);
    return tops;
}

// The names stand 50 rows apart from row 200 where the screen has room for that, and move up and closer together
// where it has not: at 720 and 768 lines the last languages would be cut off.
TEST_F(Startup, EveryLanguageNameStandsOnTheScreen) {
    constexpr struct {
        int width, height;
        bool roomy;
    } kScreens[] = {{1280, 720, false}, {1024, 768, false}, {1280, 1024, true}};
    for (const auto& screen : kScreens) {
        SCOPED_TRACE(screen.height);
        Launch({"name=LanguageSelectState"}, {.width = screen.width, .height = screen.height});
        const std::vector<int> tops =
            TextBands(Look("language_select_" + std::to_string(screen.width) + "x" + std::to_string(screen.height)));
        ASSERT_EQ(tops.size(), 15u);
        EXPECT_NE(tops.back(), -1);
        if (!screen.roomy) continue;
        EXPECT_GE(tops.front(), 200);
        EXPECT_LT(tops.front(), 225);
        for (size_t row = 1; row < tops.size(); ++row) EXPECT_NEAR(tops[row] - tops[row - 1], 50, 8) << row;
    }
}

TEST_F(Startup, TheChosenLanguageLeadsToBothLogosWhichCanBeSkippedAfterASecond) {
    Launch({"name=LanguageSelectState"}, {1024, 768});
    Game().Tap(Key::Up);
    Game().Tap(Key::Return);
    EXPECT_EQ(TextManager::Instance().GetLanguage(), "IT");
    ASSERT_TRUE(WaitFor<SplashScreenState>());

    Game().Tap(Key::Return);
    Game().RunFor(1.1f);
    const Image first = Look("splash_first");
    Game().Tap(Key::Return);
    Game().RunFor(1.2f);
    const Image second = Look("splash_second");
    EXPECT_NE(first, second);
    for (const Image* logo : {&first, &second}) EXPECT_LT(CountPixels(*logo, Color32::kBlack), 1024 * 768 * 9 / 10);

    Game().RunFor(4.5f);
    EXPECT_FALSE(Application().IsChangingState());
    Game().RunFor(0.4f);
    EXPECT_TRUE(Application().IsChangingState());
}

TEST_F(Startup, CommonFilesHaveAPlaceInThePlatformFolder) {
    LaunchProbe();
    EXPECT_EQ(MapTexturePath("[CP]\\Hud/Star.tga"), "[PFP]/hud/star.a2");
    EXPECT_EQ(MapTexturePath("[PP]/other.tga"), "");
    EXPECT_EQ(MapSinewPath("[PP]/Common/Characters/a.snw"), "[PFP]/characters/a.snw");
}

// The wardrobe lives in the data file, so it is read by the start-up job, after the job has mounted that file: read
// before, as the main thread would, it is not found.
TEST_F(Startup, TheWardrobeIsFoundOnlyOnceTheDataFileIsMounted) {
    LaunchProbe();
    DataFileSystem& data = DataFileSystem::Instance();
    ASSERT_TRUE(data.Close("[PP]/data/data.dat"));
    EXPECT_FALSE(Wardrobe::Instance().Load());
    ASSERT_TRUE(data.Open("[PP]/data/data.dat"));
    EXPECT_TRUE(Wardrobe::Instance().Load());
}

}  // namespace
}  // namespace tavrolo
