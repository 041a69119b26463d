#include <csignal>

#include <gmock/gmock.h>

#include "engine/foundation/worker_thread.h"
#include "engine/frame/frame_pacer.h"
#include "engine/frame/frame_statistics.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/frame/time_info.h"
#include "engine/render/device/render_device.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/render_engine.h"
#include "platform/window/clock.h"
#include "support/engine_test.h"

namespace orvandel {
namespace {

using Runner = EngineTest;

TEST_F(Runner, RendersEveryViewOfEveryFrameUntilTheApplicationQuits) {
    StartEngine({.width = 8, .height = 8});
    RenderEngine& engine = RenderEngine::Instance();
    std::string calls;
    Application().onUpdate = [&](float) {
        calls += 'u';
        engine.SetViews({nullptr, nullptr});
        Application().wantsQuit = TimeInfo::Instance().GetFrameCount() == 2;
    };
    // As a covered state does, which must not cut the frame short.
    Application().onRender = [&] {
        calls += std::to_string(engine.GetCurrentViewIndex());
        engine.SetViews({nullptr});
    };
    Driver().Runner().Run();
    EXPECT_EQ(calls, "u01u01");
}

TEST_F(Runner, TerminationSignalEndsTheLoop) {
    StartEngine({.width = 8, .height = 8});
    std::raise(SIGTERM);
    Step();
    EXPECT_FALSE(Driver().Runner().IsRunning());
}

TEST_F(Runner, StartsAgainInOneProcessWithAndWithoutGraphics) {
    for (const bool graphics : {true, false, true}) {
        StartEngine({.width = 6, .height = 4, .graphics = graphics});
        const Image image = Draw([] { DrawFilledRect(0, 0, 6, 4, Color32::kRed); });
        EXPECT_EQ(CountPixels(image, Color32::kRed), graphics ? 24 : 0);
        EXPECT_FALSE(RenderDevice::Instance().IsLost());
        EXPECT_THAT(RenderDevice::Instance().GetDisplayModes(), testing::Contains(DisplayMode{6, 4, 60}));
    }
}

TEST_F(Runner, MalformedCommandLineStartsNothing) {
    BareApplication application;
    const char* const kArguments[] = {"kestrava", "--set", "nonsense"};
    EngineRunner runner(3, kArguments, application);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_FALSE(runner.Shutdown());
    EXPECT_NE(TakeReports(), "");
}

TEST_F(Runner, DriverOutwaitsAWorkerThreadButNotAConditionThatNeverHolds) {
    StartEngine({.graphics = false});
    WorkerThread worker(0, "Loader");
    worker.StartJob([] { platform::SleepSeconds(0.1); });
    EXPECT_TRUE(Driver().RunUntil([&] { return worker.IsDone(); }, 0.05f));
    EXPECT_FALSE(Driver().RunUntil([] { return false; }, 1));
}

TEST_F(Runner, CursorIsDrawnAtItsHotSpotOnceMovedAndWhileShown) {
    StartEngine({.width = 16, .height = 16});
    WriteImage("arrow.tga", SolidImage(2, 2, Color32::kRed));
    MouseCursor& cursor = MouseCursor::Instance();
    cursor.AddCursor("pick", "arrow.tga", {1, 1});
    cursor.SetCursor("pick");
    const auto picture = [&] { return Draw([&] { cursor.Render(); }); };
    Step();
    EXPECT_EQ(CountPixels(picture(), Color32::kRed), 0);

    platform::Input().MoveMouseTo(10, 5);
    Step();
    EXPECT_EQ(picture().GetPixel(9, 4), Color32::kRed);
    EXPECT_EQ(CountPixels(picture(), Color32::kRed), 4);

    for (const bool show : {false, false, true}) cursor.Show(show);
    EXPECT_EQ(CountPixels(picture(), Color32::kRed), 0);
    cursor.Show(false);
    cursor.Show(true, true);
    EXPECT_EQ(CountPixels(picture(), Color32::kRed), 4);
}

TEST(FrameTiming, PacerCapsStallsAndOnlyPausesAfterAFrameThatDidNotWait) {
    FramePacer pacer;
    EXPECT_FLOAT_EQ(pacer.BeginFrame(100), 1.0f / 60);
    EXPECT_FLOAT_EQ(pacer.BeginFrame(100.02), 0.02f);
    EXPECT_FLOAT_EQ(pacer.BeginFrame(105), 0.1f);
    EXPECT_GT(pacer.PauseAfterFrame(105.001, 60), 0.01);
    EXPECT_EQ(pacer.PauseAfterFrame(105.016, 60), 0);
}

TEST(FrameTiming, StatisticsAverageWholeIntervals) {
    FrameStatistics statistics(0.25f);
    for (const float dt : {0.1f, 0.05f, 0.15f, 0.01f}) statistics.Update(dt);
    EXPECT_FLOAT_EQ(statistics.GetFramesPerSecond(), 10);
}

}  // namespace
}  // namespace orvandel
