#include "engine/frame/sinew_startup.h"
#include "game/dance/dance_fixture.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/hud/advanced_gesture_dance_bar.h"
#include "game/dance/hud/hud.h"
#include "game/dance/judging/gesture_event.h"
#include "game/menu/menu_manager.h"
#include "game/stage/models/sinew_resource_manager.h"

namespace tavrolo {
namespace {

/// A world with none of the figure's files.
class HudDancerWithoutFilesTest : public EngineTest {};

TEST_F(HudDancerWithoutFilesTest, IsReportedOnceAndNeitherMovesNorDraws) {
    StartEngine();
    InitializeSinew();
    HudDancer dancer;
    EXPECT_FALSE(dancer.IsLoaded());
    const std::string reports = TakeReports();
    EXPECT_EQ(std::count(reports.begin(), reports.end(), '\n'), 1) << reports;
    EXPECT_NE(reports.find("dummySkeleton.snw"), std::string::npos) << reports;

    GestureManager::Instance().SetActiveSlot(3);
    MenuRenderer renderer;
    for (int frame = 0; frame < 3; ++frame) {
        dancer.Update(0.1f);
        Draw([&] { dancer.Render(renderer); });
    }
    dancer.Reset();
    EXPECT_EQ(dancer.GetCurrent(), -1);
    EXPECT_EQ(TakeReports(), "");
}

class GestureBarTest : public DanceTest {
protected:
    void SetUp() override {
        InitializeSinew();
        Prepare(DeviceType::Keyboard, true);
        GestureManager::Instance().Init();
        GestureManager::Instance().LoadSettings();
        made = std::make_unique<AdvancedGestureDanceBar>();
    }

    GestureEvent& AddMove(float time, const char* move) {
        auto event = std::make_unique<GestureEvent>();
        event->time = time;
        event->duration = 2;
        event->SetGestureName(move);
        return static_cast<GestureEvent&>(*TheSong().AppendEvent(std::move(event)));
    }

    std::unique_ptr<AdvancedGestureDanceBar> made;
    AdvancedGestureDanceBar& Bar() { return *made; }
};

TEST_F(GestureBarTest, TheWingsFillStretchByStretchAndAnEmptyStretchFillsNothing) {
    const struct {
        float bonus;
        int frame;
        std::array<float, 4> thresholds = {0, 0.25f, 0.5f, 0.75f};
    } cases[] = {
        {0, 0},
        {0.2f, 2},
        {0.25f, 3},
        {0.26f, 3},
        {0.5f, 6},
        {0.74f, 9},
        {0.99f, 14},
        {1, 14},
        {-0.5f, 0},
        {2, 14},
        // A stretch of no width: the power lies beyond it, or at its very place.
        {0.1f, 3, {0, 0, 0.5f, 0.75f}},
        {0, 0, {0, 0, 0.5f, 0.75f}},
        {0.5f, 3, {0, 0.5f, 0.5f, 0.75f}},
    };
    Bar().settings = &settings;
    for (const auto& [bonus, frame, thresholds] : cases) {
        settings.thresholds = thresholds;
        Bar().bonusPower = bonus;
        EXPECT_EQ(Bar().GetWingFrame(), frame) << bonus << " over " << thresholds[1];
    }
}

TEST_F(GestureBarTest, TheDummyBlendsIntoTheAnnouncedMoveAtTheSongsTempo) {
    HudDancer& dancer = Bar().GetDancer();
    ASSERT_TRUE(dancer.IsLoaded());
    GestureManager& gestures = GestureManager::Instance();
    constexpr int kClap = 3;

    dancer.Update(0.1f);
    EXPECT_EQ(dancer.GetCurrent(), -1);
    dancer.Update(0.2f);
    EXPECT_FLOAT_EQ(dancer.GetWeight(-1), 1);

    gestures.SetActiveSlot(kClap);
    dancer.Update(0.125f);
    EXPECT_FLOAT_EQ(dancer.GetWeight(kClap), 0.5f);
    EXPECT_FLOAT_EQ(dancer.GetWeight(-1), 0.5f);
    dancer.Update(0.125f);
    EXPECT_FLOAT_EQ(dancer.GetWeight(kClap), 1);
    EXPECT_EQ(dancer.GetWeight(-1), 0) << "a clip that has faded out stops";

    // One loop of the clip lasts as many of the song's beats as the settings give the move.
    const AnimationData clip = SinewResourceManager::Instance().LoadAnimation(dancer.GetClipPath(kClap));
    const float loopSeconds = gestures.GetSettingValue(kClap) * kBeat;
    EXPECT_NEAR(dancer.GetSpeed(kClap), clip.GetDuration() / loopSeconds, 1e-4f);

    gestures.Deactivate();
    dancer.Update(0.25f);
    EXPECT_EQ(dancer.GetWeight(kClap), 0);
    EXPECT_FLOAT_EQ(dancer.GetWeight(-1), 1);
    dancer.Reset();
    EXPECT_EQ(dancer.GetWeight(-1), 0);
}

TEST_F(GestureBarTest, AMoveWhoseLoopHasNoLengthLoopsOnceABeat) {
    HudDancer& dancer = Bar().GetDancer();
    ASSERT_TRUE(dancer.IsLoaded());
    GestureManager& gestures = GestureManager::Instance();
    constexpr int kClap = 3;
    const AnimationData clip = SinewResourceManager::Instance().LoadAnimation(dancer.GetClipPath(kClap));

    for (const float beats : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        gestures.SetSettingValue(kClap, beats);
        gestures.SetActiveSlot(kClap);
        dancer.Update(0.1f);
        EXPECT_NEAR(dancer.GetSpeed(kClap), clip.GetDuration() / kBeat, 1e-4f) << beats;
        gestures.Deactivate();
        dancer.Update(0.5f);
    }
}

TEST_F(GestureBarTest, TheDummyIsNotDrawnWhileTheHudFades) {
    HudDancer& dancer = Bar().GetDancer();
    dancer.area = {PPoint(100, 100), PPoint(300, 400)};
    dancer.Update(0.5f);
    // The dummy's trousers are teal.
    const auto tealPixels = [&](float opacity) {
        const Image image = Draw([&] {
            MenuRenderer renderer;
            renderer.PushOpacity(opacity);
            dancer.Render(renderer);
        });
        int teal = 0;
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                const Color32 color = image.GetPixel(x, y);
                teal += color.G() > 150 && color.B() > 150 && color.R() < 120;
            }
        }
        return teal;
    };
    EXPECT_GT(tealPixels(1), 50);
    EXPECT_EQ(tealPixels(0.99f), 0);
}

TEST_F(GestureBarTest, TheCountdownRunsOnlyInTheLastThreeBeatsBeforeAMove) {
    AddMove(2, "ClapGesture");
    AddMove(5, "UpDownGesture");
    Begin();

    const struct {
        float time;
        float countdown;
        int current;
    } moments[] = {{0.2f, 0, -1}, {0.8f, 0.4f, -1}, {2.1f, 0, 0}, {4.25f, 0.5f, 0}, {5.5f, 0, 1}};
    for (const auto& [time, countdown, current] : moments) {
        RunTo(time);
        Bar().Update(0);
        EXPECT_NEAR(Bar().GetBeatCountdown(), countdown, 1e-3f) << time;
        EXPECT_EQ(Bar().GetCurrentEvent(), current < 0 ? nullptr : TheSong().GetEvent(current)) << time;
    }
}

TEST_F(GestureBarTest, AMoveOnTheBoardPutsTheDummyOnIt) {
    auto& bar = *Hud::Instance().GetMenu()->Find<AdvancedGestureDanceBar>(
        Hud::Instance().GetMenu()->CreateItem("AdvancedGestureDanceBar")->GetName());
    bar.SetPosition(VPoint(400, 120));
    GestureManager& gestures = GestureManager::Instance();
    gestures.SetPlayerEnabled(0, true);
    gestures.SetActiveGesture("ClapGestureWbc");
    Driver().RunFor(0.5f);
    EXPECT_TRUE(bar.GetDancer().showBoard);

    const Image image = Screenshot("hud_dancer_board", [] {
        DrawFilledRect(0, 0, 1280, 720, Color32(17, 27, 54));
        MenuManager::Instance().Draw();
    });
    // The dummy's trousers are teal, and they show above the wings' bottom edge.
    const Vector2 feet = TransformPoint2D(bar.GetWorldTransform(), bar.GetCenter().ToPixels() + Vector2(0, -80));
    int teal = 0;
    for (int dx = -20; dx <= 20; ++dx) {
        const Color32 color = image.GetPixel(TruncateToInt(feet.x) + dx, TruncateToInt(feet.y));
        teal += color.G() > 150 && color.B() > 150 && color.R() < 120;
    }
    EXPECT_GT(teal, 3);
    gestures.Deactivate();
    Driver().RunFor(0.5f);
    EXPECT_FALSE(bar.GetDancer().showBoard);
}

}  // namespace
}  // namespace tavrolo
