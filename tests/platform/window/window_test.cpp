#include "platform/window/window.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/graphics/driver_clock.h"
#include "platform/graphics/gpu_texture.h"
#include "platform/graphics/graphics.h"
#include "platform/window/display.h"
#include "support/graphics_driver.h"

namespace platform {
namespace {

std::unique_ptr<Window> OpenOffscreen() {
    ChooseGraphicsDriver();
    std::string error;
    auto window = Window::Open({.width = 8, .height = 8, .offscreen = true}, error);
    EXPECT_EQ(error, "");
    KeepGraphicsDriverLoaded();
    return window;
}

TEST(Display, PictureKeepsItsAspectInAnyWindow) {
    EXPECT_EQ(FitPicture(1024, 768, 1920, 1080), (PixelRect{240, 0, 1440, 1080}));
    EXPECT_EQ(FitPicture(1280, 720, 1280, 1024), (PixelRect{0, 152, 1280, 720}));
}

TEST(Window, NoneOpensWhereThereIsNoDisplay) {
    const char* const chosen = std::getenv("SDL_VIDEODRIVER");
    const std::string before = chosen ? chosen : "";
    // What SDL falls back on when it finds no display at all.
    for (const char* driver : {"dummy", "offscreen"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        std::string error;
        EXPECT_FALSE(Window::Open({.width = 8, .height = 8}, error)) << driver;
        EXPECT_EQ(error, "there is no display to open it on");
    }
    if (chosen) {
        setenv("SDL_VIDEODRIVER", before.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
}

TEST(Window, PumpCollectsDroppedFiles) {
    const auto window = OpenOffscreen();
    ASSERT_TRUE(window);
    SDL_Event drop{.drop = {.type = SDL_DROPFILE, .file = SDL_strdup("song.ogg")}};
    SDL_PushEvent(&drop);
    EXPECT_EQ(window->PumpEvents().droppedFiles, std::vector<std::string>{"song.ogg"});
}

TEST(Window, PresentedPictureIsUprightBetweenBlackBars) {
    const auto window = OpenOffscreen();
    ASSERT_TRUE(window);
    Graphics graphics;
    GpuTexture picture(1, 1, {});
    picture.SetImage(1, 2, {10, 0, 0, 0, 20, 0, 0, 0});
    graphics.Present(picture, {3, 1, 1, 2}, window->DrawableHeight());

    constexpr unsigned kReadFramebuffer = 0x8CA8, kRed = 0x1903, kUnsignedByte = 0x1401;
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    reinterpret_cast<void (*)(unsigned, unsigned)>(SDL_GL_GetProcAddress("glBindFramebuffer"))(kReadFramebuffer, 0);
    uint8_t bottomUp[8][8] = {};
    reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"))(0, 0, 8, 8, kRed, kUnsignedByte, bottomUp);
    EXPECT_EQ(bottomUp[6][3], 10);
    EXPECT_EQ(bottomUp[5][3], 20);
    EXPECT_EQ(bottomUp[6][2], 0);
}

TEST(DriverClock, CountsOnlyTheTimeInsideTheDriversCalls) {
    const auto window = OpenOffscreen();
    ASSERT_TRUE(window);
    Graphics graphics;
    GpuTexture picture(1, 1, {});
    picture.SetImage(1, 1, {10, 0, 0, 0});
    const auto present = [&] { graphics.Present(picture, {0, 0, 8, 8}, window->DrawableHeight()); };

    const uint64_t before = DriverClock::Nanoseconds(), processorBefore = DriverClock::ProcessorNanoseconds();
    const uint64_t callsBefore = DriverClock::Calls();
    present();
    EXPECT_EQ(DriverClock::Nanoseconds(), before) << "counted while stopped";
    EXPECT_EQ(DriverClock::ProcessorNanoseconds(), processorBefore) << "counted while stopped";
    EXPECT_EQ(DriverClock::Calls(), callsBefore) << "counted while stopped";

    // Outside the driver's calls, the clock runs through a sleep and through work of the processor's, and counts
    // neither.
    DriverClock::Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (const uint64_t until = DriverClock::ThreadProcessorNow() + 20'000'000;
         DriverClock::ThreadProcessorNow() < until;) {
    }
    const uint64_t outside = DriverClock::Nanoseconds() - before;
    const uint64_t processorOutside = DriverClock::ProcessorNanoseconds() - processorBefore;
    present();
    const uint64_t inside = DriverClock::Nanoseconds() - before - outside;
    const uint64_t processorInside = DriverClock::ProcessorNanoseconds() - processorBefore - processorOutside;
    DriverClock::Stop();
    EXPECT_EQ(outside, 0u);
    EXPECT_EQ(processorOutside, 0u);
    EXPECT_GT(inside, 0u);
    EXPECT_LT(inside, 20'000'000u);
    EXPECT_GT(processorInside, 0u);
    EXPECT_LT(processorInside, 20'000'000u);
    EXPECT_GT(DriverClock::Calls(), callsBefore);
}

}  // namespace
}  // namespace platform
