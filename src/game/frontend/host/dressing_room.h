#pragma once

#include "game/stage/level/level.h"

namespace orvandel {
class OrthogonalCamera;
class PerspectiveCamera;
}  // namespace orvandel

namespace tavrolo {

/// The 3D scene behind the customization screen: the training set, its lights, and whatever dancer that screen gives
/// to the `CharacterManager`. It has the `FxManager` and the dancers' materials for as long as it lives.
class DressingRoom : NonCopyable {
public:
    /// The cameras are borrowed. Overwrites the parameter "Level".
    DressingRoom(GameStateParameters& parameters, PerspectiveCamera& sceneCamera, OrthogonalCamera& screenCamera);
    ~DressingRoom();

    /// On the loader thread.
    void Load(GameStateParameters& parameters);
    void Start(GameStateParameters& parameters);
    void Update(float dt);

    /// Before the screen's colour is cleared. The dancers' depth must survive until `Render`.
    void RenderOffscreen();
    void Render();

private:
    PerspectiveCamera& sceneCamera;
    OrthogonalCamera& screenCamera;
    Level level;
};

}  // namespace tavrolo
