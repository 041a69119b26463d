#include "support/application_driver.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/data/files/file_system.h"
#include "engine/foundation/worker_thread.h"
#include "engine/render/device/render_device.h"
#include "platform/chime/chime.h"
#include "platform/system/folders.h"
#include "platform/window/clock.h"
#include "support/graphics_driver.h"

using namespace orvandel;

namespace {

std::vector<std::string> CommandLineFor(const EngineOptions& options) {
    std::vector<std::string> settings{
        "Orvandel/Windows/BackBuffer/width=" + std::to_string(options.width),
        "Orvandel/Windows/BackBuffer/height=" + std::to_string(options.height),
        "Orvandel/Windows/BackBuffer/vSync=false",
        std::string("Orvandel/Windows/Driver/type=") + (options.graphics ? "offscreen" : "null"),
        "Debug/Random/seed=1",
    };
    settings.insert(settings.end(), options.settings.begin(), options.settings.end());

    std::vector<std::string> arguments{"kestrava", "--autotest"};
    for (const std::string& setting : settings) arguments.insert(arguments.end(), {"--set", setting});
    return arguments;
}

int FramesIn(float seconds) {
    return static_cast<int>(std::lround(seconds / ApplicationDriver::kFrameTime));
}

}  // namespace

ApplicationDriver::ApplicationDriver(std::unique_ptr<OrvandelUserApplication> toRun, const EngineOptions& options)
    : application(std::move(toRun)) {
    ChooseGraphicsDriver();
    platform::chime::SetPacing(options.realTimeSound ? platform::chime::Pacing::RealTime
                                                     : platform::chime::Pacing::Stepped);
    if (options.bakedData) FileSystem::Instance().SetRoot(platform::ExecutableFolder());
    runner = std::make_unique<EngineRunner>(CommandLineFor(options), *application);
    KeepGraphicsDriverLoaded();
}

ApplicationDriver::~ApplicationDriver() {
    EXPECT_TRUE(runner->Shutdown()) << "the application did not exit cleanly";
    runner.reset();
    application.reset();
    DestroySingletons();
}

void ApplicationDriver::Step(int frames, float dt) {
    for (int frame = 0; frame < frames; ++frame) {
        platform::chime::Step(dt);
        runner->Update(dt);
    }
}

void ApplicationDriver::RunFor(float seconds) {
    Step(FramesIn(seconds));
}

bool ApplicationDriver::RunUntil(const std::function<bool()>& condition, float seconds) {
    constexpr double kPatienceWithWorkers = 120;
    constexpr double kPauseForWorkers = 0.002;
    const double giveUpAt = platform::MonotonicSeconds() + kPatienceWithWorkers;

    for (int framesLeft = FramesIn(seconds); !condition();) {
        if (framesLeft == 0) return false;
        Step();
        if (WorkerThread::CountRunningJobs() > 0 && platform::MonotonicSeconds() < giveUpAt) {
            platform::SleepSeconds(kPauseForWorkers);
        } else {
            --framesLeft;
        }
    }
    return true;
}

void ApplicationDriver::Tap(Key key) {
    PressAndRelease([&](bool down) { platform::Input().SetKey(key, down); });
}

void ApplicationDriver::Tap(int pad, PadButton button) {
    PressAndRelease([&](bool down) { platform::Input().SetPadButton(pad, button, down); });
}

void ApplicationDriver::Click(float x, float y, MouseButton button) {
    platform::Input().MoveMouseTo(x, y);
    Step();
    PressAndRelease([&](bool down) { platform::Input().SetMouseButton(button, down); });
}

void ApplicationDriver::PressAndRelease(const std::function<void(bool down)>& set) {
    for (const bool down : {true, false}) {
        set(down);
        Step();
    }
}

Image ApplicationDriver::Capture() {
    runner->Render();
    RenderDevice& device = RenderDevice::Instance();
    Image image = device.ReadPixels(*device.GetMainWindow().GetTexture());
    device.Present();
    return image;
}

Image ApplicationDriver::Screenshot(std::string_view name) {
    Image image = Capture();
    SaveScreenshot(name, image);
    return image;
}
