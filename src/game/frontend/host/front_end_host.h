#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "game/frontend/host/backdrop.h"
#include "game/frontend/host/front_end_screen.h"
#include "game/frontend/host/looping_music.h"

namespace tavrolo {

/// Owns the screens of the front end and shows one at a time, over the backdrop and to the menu music. A change takes
/// a second, in which the backdrop slides out and in again; the old screen stays current until then, but hears nothing.
class FrontEndHost : NonCopyable {
public:
    FrontEndHost();

    /// On the loader thread.
    void Load();
    void Unload();

    /// Taken up by the next `Update`. A request for an empty slot or an unknown name is ignored.
    void RequestScreen(ScreenId id);
    void RequestMainMenu() { RequestScreen(ScreenId::MainMenu); }
    /// In any case.
    void SelectScreenByName(std::string_view name);

    /// Null for an empty slot.
    FrontEndScreen* GetScreen(ScreenId id) const;
    ScreenId GetCurrentScreen() const { return currentScreen; }
    bool IsChangingScreen() const { return phase != Phase::Idle; }

    bool HandleInput(float dt);
    void Update(float dt);
    void Render();
    bool OnMessage(MessageId id, const Variant& data);

    void StartMenuMusic();
    void SetMusicVolume(float level) { music.SetLevel(level); }
    const AudioStream& GetMusic() const { return music; }

    /// Leaves the front end. An index outside the song list is reported, and starts nothing.
    static void StartDance(int songIndex, bool training = false);

    // Notes that one screen leaves for another.

    /// From when the stage map's training menu leads elsewhere until the map returns to the main menu.
    bool openedFromTraining = false;

private:
    enum class Phase { Idle, Leaving, Entering };

    /// Null during a change.
    FrontEndScreen* GetActiveScreen() const { return IsChangingScreen() ? nullptr : GetScreen(currentScreen); }
    void TakeRequest();
    void StartEntering();
    void FinishEntering();

    /// By `ScreenId`.
    std::array<std::unique_ptr<FrontEndScreen>, kScreenCount> screens;
    std::array<std::uint8_t, kScreenCount> backdropAlpha{};
    ScreenId currentScreen = ScreenId::None, nextScreen = ScreenId::None, requestedScreen = ScreenId::None;
    Phase phase = Phase::Idle;
    /// Seconds, counted through both phases.
    float phaseTime = 0;
    Backdrop backdrop;
    LoopingMusic music;
};

}  // namespace tavrolo
