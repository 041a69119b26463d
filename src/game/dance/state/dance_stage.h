#pragma once

#include "game/services/state/game_state.h"
#include "game/stage/cameras/camera_stage_setup.h"
#include "game/stage/level/elements/general_game_element.h"
#include "game/stage/level/level.h"

namespace tavrolo {

/// The place of a dance: the level with its props, show, audience and cameras. It takes all of those, and the dancers'
/// passes, through the life of its owner, and films them with the owner's cameras.
class DanceStage : NonCopyable {
public:
    explicit DanceStage(GameState& owner);

    /// Each for the owner's step of that name. The parameter "Level" names the level.
    void Init(GameStateParameters& parameters);
    void Load(GameStateParameters& parameters);
    void Start(GameStateParameters& parameters);
    void Exit();

    const String& GetName() const { return level.GetName(); }
    /// The rehearsal rooms have one behind the dancers.
    bool HasMirror() const;

    /// Each sets the cameras, the audience and the lights.
    void BeginIntro();
    void BeginDance();
    void BeginOutro();
    float GetOutroDuration() const { return cameraStageSetup.GetOutroDuration(); }

    /// Before the dance's own step. A poor performance gets less flattering shots.
    void UpdateScenery(float dt, float performance);
    /// After it: the show follows the song and the bonus, and the audience and the dancers move.
    void UpdateShow(float dt, bool bonusActive);
    /// Leaves the finished picture on the screen.
    void Render();

    /// For an element that an editor is about to delete.
    void ForgetElement(std::string_view name);

private:
    void FollowSong(bool bonusActive);
    void RenderScene();
    void RenderBloom();

    GameState& owner;
    Level level;
    /// The level's props, which move each frame.
    Props stageObjects;
    /// Chooses the shots.
    CameraStageSetup cameraStageSetup;
    /// The part of the song that the show was last set up for.
    SongPhase stageSetupPhase = SongPhase::None;
    /// Whether the show is the bonus's.
    bool starPowerStageActive = false;
};

}  // namespace tavrolo
