#pragma once

#include "engine/data/messages/message_listener.h"
#include "game/frontend/popups/popup_menu.h"
#include "game/services/state/game_state.h"

namespace tavrolo {

/// Checks or writes the save files behind a popup, and pops itself. A failed check offers to retry or to repair; a
/// failed save can only be acknowledged, and leads back to the main menu.
///
/// The state below hosts it: that one calls `CreateSaveMenu` in its `Load` and `ReleaseSaveMenu` in its `Exit`, and
/// draws the open menus.
class SaveState : public GameState, public MessageListener {
public:
    enum class Mode {
        Check,  ///< Opens and loads the files. Unseen unless something is wrong.
        Profile,
        Shared,
        ProfileAndShared,
    };

    static void CreateSaveMenu();
    static void ReleaseSaveMenu();

    /// Dropped while another is up.
    static void PushSave(Mode mode);

    /// True from `PushSave` until that state has left.
    static bool IsUp();

    void Init(GameStateParameters& parameters) override;
    void Load(GameStateParameters&) override {}
    void Start(GameStateParameters& parameters) override;
    void Exit() override;
    void Update(float dt) override;
    void Render() override {}
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    static void BuildSaveMenu();

    enum class Phase { Starting, Working, Failed, AskingToRetry, AskingToRepair, Done, Leaving };

    void Begin();
    void Check();
    void Save();
    void ShowCheckError();
    void ShowError(Phase next, const String& message);
    void Answer(bool yes);
    void Leave();
    /// A check for nobody: the popup goes, and a box says why.
    void LeaveSignedOut();

    Mode mode = Mode::Check;
    Phase phase = Phase::Leaving;
    float secondsShown = 0;
    PopupMenu popup;
};

}  // namespace tavrolo
