#pragma once

#include "engine/data/messages/message_listener.h"
#include "engine/foundation/non_copyable.h"
#include "game/frontend/ingame/volume_sliders.h"

namespace tavrolo {

/// What the pause menu needs of the dance that it interrupts.
class PauseMenuOwner {
public:
    enum class Activity {
        Uninterruptible,  ///< The intro, and everything from the result on.
        Dancing,          ///< May be replayed, and resumes after a countdown.
        Outro,            ///< Resumes at once.
    };

    virtual Activity GetActivity() const = 0;
    virtual void ReplaySong() = 0;

protected:
    ~PauseMenuOwner() = default;
};

/// Pauses and resumes a dance, and leads through the pause, help and audio menus meanwhile. It sets the pause flag of
/// `GameSettings`. The owner passes every message on, runs the `MenuManager`, and hosts the message box and the save
/// popup. Everything but `Destroy` needs `Create` first.
class InGamePauseMenu : NonCopyable {
public:
    enum class ControllerError { None, Disconnected, WrongKind };

    explicit InGamePauseMenu(PauseMenuOwner& owner) : owner(owner) {}

    void Create();
    void Destroy();

    /// Does not pause an uninterruptible dance, nor resume while there is a controller error.
    void SetPaused(bool pause);
    /// Resumes, after a countdown where the player has steps to meet.
    void StartResume();
    bool IsCountingDown() const { return countdown > 0; }
    /// Shown by every pause and attempt to resume, until it is set back to `None`.
    void SetControllerError(ControllerError kind, int controller);

    /// Part of the owner's input step.
    void Update(float dt);
    void DrawCountdown() const;
    bool OnMessage(MessageId id, const Variant& data);

private:
    enum class Page { Pause, Help, Audio };

    void Pause();
    void Resume();
    void UpdateCountdown(float dt);
    void TurnTo(Page next);
    void LeaveAudioPage();
    void ShowControllerError() const;
    void LeaveToFrontEnd(const char* screen);
    bool OnPauseMessage(MessageId id);
    bool OnHelpMessage(MessageId id);
    bool OnAudioMessage(MessageId id);

    PauseMenuOwner& owner;
    Page page = Page::Pause;
    Menu* pauseMenu = nullptr;
    Menu* helpMenu = nullptr;
    Menu* audioMenu = nullptr;
    VolumeSliders sliders;
    ControllerError controllerError = ControllerError::None;
    int failedController = 0;
    /// False while the help page has a how-to-play overlay up.
    bool acceptsMessages = true;
    /// Seconds until play resumes.
    float countdown = 0;
};

}  // namespace tavrolo
