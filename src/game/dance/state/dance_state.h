#pragma once

#include <optional>

#include "game/dance/state/announcer.h"
#include "game/dance/state/crowd_ambience.h"
#include "game/dance/state/dance_stage.h"
#include "game/dance/state/synchronize_util.h"
#include "game/frontend/ingame/in_game_pause_menu.h"
#include "game/frontend/results/high_score_menu.h"
#include "game/frontend/results/score_screen.h"
#include "game/frontend/results/you_failed_screen.h"

namespace tavrolo {

class ExplanatorHud;

/// In their usual order, but for the last two: the high scores are shown once they have been saved.
enum class DancePhase { Intro, WaitForStart, Dancing, SongEnded, Failed, Results, HighScoreEntry, Saving };

/// One song, from the stage's intro to the high-score table.
///
/// Its parameters are "Song" and "Level". "GameMode", "PlayerCount", "Control" and "IsTraining" override what the front
/// end has left in `GameLogic`.
class DanceState final : public GameState, public MessageListener, private PauseMenuOwner {
public:
    DanceState() = default;
    /// A copy is a fresh state, not yet initialised, with objects of its own: nothing of a loaded dance can be shared.
    DanceState(const DanceState&) : DanceState() {}
    DanceState& operator=(const DanceState&) = delete;

    void Init(GameStateParameters& parameters) override;
    void Load(GameStateParameters& parameters) override;
    void Start(GameStateParameters& parameters) override;
    void Exit() override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    void Render() override;
    bool OnMessage(MessageId id, const Variant& data) override;

    /// Back to the intro, without loading anything.
    void ReplaySong() override;

    DancePhase GetPhase() const { return phase; }
    const String& GetLevelName() const { return levelName; }
    const DancingControllers& GetControllers() const { return controllers; }

private:
    Activity GetActivity() const override;
    DancingController& GetLead() const { return *controllers.front(); }

    void CreateControllers();
    void UpdateCursor() const;
    std::optional<float> GetCrowdApproval() const;
    void DrawHints() const;
    /// Opens and closes the tool that may lie over the dance.
    void UpdateTool(float dt);
    void SetToolOpen(bool open);

    // These are in dance_phases.cpp.
    void SetPhase(DancePhase next);
    void UpdatePhase(float dt);
    void EnterIntro();
    /// The stage's, the host's and the dancers' part of it.
    void StartIntroShow();
    void UpdateIntro();
    bool HasEveryoneSkipped();
    void UpdateWaitForStart();
    void EnterDancing();
    void UpdateDancing(float dt);
    bool HasFailed(float dt);
    void UpdateExplanator(float dt);
    void StopDancing();
    void EnterSongEnded();
    void UpdateSongEnded();
    void EnterFailed();
    void UpdateFailed();
    void EnterResults();
    void UpdateResults();
    void EnterHighScoreEntry();
    void EnterSaving();
    void UpdateSaving();
    void LeaveDance();

    /// Null when the song is unknown, in which case nothing else is loaded either.
    const SongDescription* songRecord = nullptr;
    /// The stage's, which the next round of a match dances on too.
    String levelName;
    DancingSettings dancingSettings;
    DancingControllers controllers;
    /// Those of a face-off's earlier round, by player.
    std::vector<int> earlierScores;

    DanceStage stage{*this};
    std::unique_ptr<SynchronizeUtil> synchronizeUtil = std::make_unique<SynchronizeUtil>();
    CrowdAmbience crowd;
    Announcer announcer;

    InGamePauseMenu pauseMenu{*this};
    std::optional<ScoreScreen> scoreScreen;
    std::optional<YouFailedScreen> youFailedScreen;
    HighScoreMenu highScoreMenu;
    /// Only for those who dance gestures.
    ExplanatorHud* explanatorItem = nullptr;

    DancePhase phase = DancePhase::Intro;
    /// In seconds, as are the next three.
    float phaseTime = 0;
    /// How long the performance has been at zero.
    float failTime = 0;
    /// When the host welcomes the player; 0 once that has happened.
    float introCueTime = 0;
    float explanatorTimer = 0;
    bool leaving = false;
    /// Whether the developer's tool is open, and whether it has been in this dance, which then records no result.
    bool toolOpen = false;
    bool toolUsed = false;
};

/// The parameter in which a round passes a player's score on to the next.
String GetEarlierScoreKey(int player);

}  // namespace tavrolo
