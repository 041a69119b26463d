#pragma once

#include <optional>

#include "game/app/tavrolo_application.h"
#include "support/application_driver.h"
#include "support/sandbox.h"

namespace tavrolo {

class MenuItem;

/// Plays the real game on the baked data, with the player's files in the sandbox. Any report fails the test, and so
/// does a key in a cast that nothing reads.
class Playthrough : public SandboxTest {
protected:
    /// Starts the game in English (or in the language of KESTRAVA_LANGUAGE), in the first state that `parameters`
    /// describe ("name=CreditsState", "Song=..."), and steps until that state runs. Calling it again restarts the game,
    /// with the saves as they were left.
    void Launch(const std::vector<std::string>& parameters, EngineOptions options = {.width = 1280, .height = 720});
    void Quit() { driver.reset(); }
    /// The code of the language that the game starts in: "EN" unless KESTRAVA_LANGUAGE names another.
    static std::string StartingLanguage();

    ApplicationDriver& Game() { return *driver; }
    TavroloApplication& Application() { return static_cast<TavroloApplication&>(driver->Application()); }

    /// Null when the state on top is of another class.
    template <class State>
    State* Top() {
        return dynamic_cast<State*>(Application().GetStates().GetTop());
    }

    /// Steps until a state of this class is on top and in full view.
    template <class State>
    [[nodiscard]] bool WaitFor(float seconds = 30) {
        return Game().RunUntil([&] { return Top<State>() && !Application().IsChangingState(); }, seconds);
    }

    /// Saves a screenshot, and fails if a picture is missing from it.
    Image Look(std::string_view name);
    /// Where a screenshot of this name goes: in the folder of the language played, so that languages keep their own.
    static std::string ScreenshotName(std::string_view name);
    /// Fails for each menu text below `item` that, as last drawn, spills out of its area: a caption that has grown too
    /// long for its box, in some language.
    static void ExpectTextsFit(const MenuItem& item);
    /// The same for the menu on top.
    static void ExpectTextsFit();

private:
    std::optional<ApplicationDriver> driver;
};

}  // namespace tavrolo
