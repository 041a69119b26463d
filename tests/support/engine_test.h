#pragma once

#include <functional>
#include <optional>

#include "support/application_driver.h"
#include "support/sandbox.h"

/// An application that only calls back, with the game's paths: "[PP]" is "DvdPc" and "[SP]" is `kShaderPath`.
class BareApplication : public orvandel::OrvandelUserApplication {
public:
    static constexpr const char* kShaderPath = "DvdPc/Common/Shaders/HLSL/";

    void Init(orvandel::EngineRunner&) override {}
    bool Exit() override { return true; }
    void Update(float dt) override { onUpdate(dt); }
    void Render() override { onRender(); }
    bool WantsQuit() const override { return wantsQuit; }
    orvandel::String GetProductPath() const override { return "DvdPc/"; }
    orvandel::String GetShaderPath() const override { return kShaderPath; }
    orvandel::String GetDefaultConfig() const override { return "<Config/>"; }

    std::function<void(float dt)> onUpdate = [](float) {};
    std::function<void()> onRender = [] {};
    bool wantsQuit = false;
};

/// A sandbox with the engine running and no game, for looking at one thing:
///
///     StartEngine({.width = 64, .height = 64});
///     const Image image = Draw([] { DrawFilledRect(0, 0, 8, 8, Color32::kRed); });
///
/// The engine stops after the members of a derived fixture have gone, so those may hold textures and shaders.
class EngineTest : public SandboxTest {
protected:
    /// With `bakedData`, the game's pack is mounted as well.
    void StartEngine(const EngineOptions& options = {});
    void StopEngine() { driver.reset(); }

    ApplicationDriver& Driver() { return *driver; }
    BareApplication& Application() { return static_cast<BareApplication&>(driver->Application()); }

    /// Polls the injected input and calls the application's `onUpdate`.
    void Step(int frames = 1) { driver->Step(frames); }

    /// Clears the back buffer to opaque black, calls `draw` with a camera in pixels, and returns the picture.
    orvandel::Image Draw(const std::function<void()>& draw);
    /// Also saves the picture; see `SaveScreenshot`.
    orvandel::Image Screenshot(std::string_view name, const std::function<void()>& draw);

    /// Writes a TGA file into the sandbox.
    void WriteImage(std::string_view relative, const orvandel::Image& image) const;

private:
    std::optional<ApplicationDriver> driver;
};

orvandel::Image SolidImage(int width, int height, orvandel::Color32 color);
