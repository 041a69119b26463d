#pragma once

#include <memory>

#include "engine/render/cameras/free_fly_controller.h"
#include "game/tools/teststates/test_state.h"

namespace tavrolo {

class Level;

/// Shows a level by itself (the parameter "Level", else "TestLevel") and flies through it: W, A, S, D and the mouse.
/// Back returns to the main menu. The show lights the set as it stands before a song.
class LevelTestState : public TestState {
public:
    LevelTestState();
    ~LevelTestState() override;

    void Init(GameStateParameters& parameters) override;
    void Load(GameStateParameters& parameters) override;
    void Start(GameStateParameters& parameters) override;
    void Exit() override;
    void Update(float dt) override;
    void Render() override;

    const Level* GetLevel() const { return level.get(); }
    const FreeFlyController* GetCameraController() const { return cameraController.get(); }

private:
    std::unique_ptr<Level> level;
    std::unique_ptr<FreeFlyController> cameraController;
    /// The language that `Init` found, which `Exit` puts back.
    String previousLanguage;
    String previousTextPath;
    String previousTexturePath;
};

}  // namespace tavrolo
