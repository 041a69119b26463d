#pragma once

#include <memory>

#include "engine/data/messages/message_listener.h"
#include "engine/foundation/non_copyable.h"
#include "game/services/state/game_state_parameters.h"

namespace orvandel {
class OrthogonalCamera;
class PerspectiveCamera;
struct RenderView;
}  // namespace orvandel

namespace tavrolo {

/// One mode of the game: a screen, a dance, or an overlay on either. The `GameStateStack` makes it by name through
/// `Factory<GameState>`, owns it, and calls `Init`, `Load`, `Start`, then `Update` and `Render` each frame, and `Exit`.
///
/// A state that wants messages derives from `MessageListener` as well; one `OnMessage` overrides both. It hears nothing
/// while it loads.
class GameState : NonCopyable {
public:
    GameState();
    virtual ~GameState();

    virtual void Init(GameStateParameters& parameters) = 0;
    /// The only call made on the loader thread. The states below go on running meanwhile.
    virtual void Load(GameStateParameters& parameters) = 0;
    virtual void Start(GameStateParameters& parameters) = 0;
    /// Follows `Load` directly, without `Start`, when the player quits during the load.
    virtual void Exit() = 0;

    /// For a state's own `Update` to call. True when it acted on input.
    virtual bool HandleInput(float /*dt*/) { return false; }
    virtual void Update(float /*dt*/) {}
    /// Called for covered states too, bottom first.
    virtual void Render() = 0;
    virtual bool UpdateWhenCovered() const { return false; }
    virtual bool OnMessage(MessageId /*id*/, const Variant& /*data*/) { return false; }

    /// Makes the two cameras, and their view the `RenderEngine`'s only one.
    void CreateCameras();
    void ReleaseCameras();

    /// These exist from before `Init` until after `Exit`.
    PerspectiveCamera& GetPerspectiveCamera() const { return *perspectiveCamera; }
    OrthogonalCamera& GetOrthogonalCamera() const { return *orthogonalCamera; }
    RenderView& GetRenderView() const { return *renderView; }

protected:
    void UpdateCameras(float dt);

private:
    std::unique_ptr<PerspectiveCamera> perspectiveCamera;
    std::unique_ptr<OrthogonalCamera> orthogonalCamera;
    std::unique_ptr<RenderView> renderView;
};

}  // namespace tavrolo
