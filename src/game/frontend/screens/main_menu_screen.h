#pragma once

#include <optional>

#include "game/frontend/screens/ring_screen.h"
#include "game/services/rules/game_types.h"

namespace tavrolo {

/// The title page, and under it the ring of the five main choices. The title shows until the saves have been opened and
/// somebody presses start. A choice that needs the saves while they are closed opens them, and is then repeated.
class MainMenuScreen : public RingScreen {
public:
    explicit MainMenuScreen(FrontEndHost& host) : RingScreen(host, "MainMenu", ScreenId::None) {}

    void Create() override;
    void Destroy() override;
    bool SlidesIn() const override;
    void Enter(ScreenId previous) override;
    void Leave(ScreenId next) override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    struct Choice;
    static const Choice kChoices[];

    void Build() override;
    void FillRing() override;

    void ShowSplash();
    void HideSplash();
    bool HandleSplashInput();

    /// True when the choice may go ahead now.
    bool EnsureSaveData(MessageId message, bool noSaveNeeded, int controller, bool online);
    void OpenSaves(std::optional<MessageId> thenRepeat);
    void ResumeAfterSave();

    void BeginSinglePlayer(GameMode mode);
    /// The current player's look takes the name of that player's place.
    static void SetDefaultProfileName();
    void ChooseCareer();
    void ChooseQuickplay();
    void ChooseMultiplayer();
    void ChooseOptions();
    void ChooseLeaderboards();
    void ChooseAchievements();

    Menu* splashMenu = nullptr;
    MenuText* splashMessage = nullptr;
    float time = 0;
    bool savePending = false;
    std::optional<MessageId> repeatMessage;
};

}  // namespace tavrolo
