#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame/engine_runner.h"
#include "engine/input/input_id.h"
#include "platform/input/input_collector.h"
#include "support/screenshot.h"

struct EngineOptions {
    int width = 1024;
    int height = 576;
    /// Without a graphics context everything runs, and starts sooner, but pictures come out blank.
    bool graphics = true;
    /// Moves the file system's root from the sandbox to the baked game. The player's folders stay in the sandbox.
    bool bakedData = false;
    /// Plays the sound in real time, on the sound device or in silence without one, in place of the stepped mixer.
    bool realTimeSound = false;
    /// Each is "Element/Path/attribute=value", as after "--set".
    std::vector<std::string> settings;
};

/// Runs an application in this process, on a stepped clock and (unless asked otherwise) a stepped mixer, with a fixed
/// random seed. Frames are only drawn when they are asked for. To hold input down, call `platform::Input()` directly.
///
/// Use it inside a `SandboxTest`, which fails the test on any report, those of leaks at shut-down included.
class ApplicationDriver {
public:
    static constexpr float kFrameTime = 1.0f / 60;

    explicit ApplicationDriver(std::unique_ptr<orvandel::OrvandelUserApplication> application,
                               const EngineOptions& options = {});

    /// Shuts down, and fails the test if the application's `Exit` does.
    ~ApplicationDriver();

    orvandel::OrvandelUserApplication& Application() { return *application; }
    orvandel::EngineRunner& Runner() { return *runner; }

    void Step(int frames = 1, float dt = kFrameTime);
    void RunFor(float seconds);

    /// Steps until the condition holds; false when it has not after `seconds` of game time. Workers take real time,
    /// however fast frames are stepped, so frames that end while one is busy do not count.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float seconds = 30);

    /// Each takes two frames: one down, one up.
    void Tap(orvandel::Key key);
    void Tap(int pad, orvandel::PadButton button);
    /// Takes a frame more, to move there first.
    void Click(float x, float y, orvandel::MouseButton button = orvandel::MouseButton::Left);

    /// Renders the game as it stands, without advancing it.
    orvandel::Image Capture();
    /// Also saves the picture; see `SaveScreenshot`.
    orvandel::Image Screenshot(std::string_view name);

private:
    void PressAndRelease(const std::function<void(bool down)>& set);

    std::unique_ptr<orvandel::OrvandelUserApplication> application;
    std::unique_ptr<orvandel::EngineRunner> runner;
};
