#pragma once

#include <optional>

#include "game/frontend/host/dressing_room.h"
#include "game/frontend/host/front_end_host.h"
#include "game/services/state/game_state.h"

namespace tavrolo {

/// The whole front end as one state. It runs the `FrontEndHost` and the open menus, and hosts the popups.
///
/// Parameters: "screen" names the first screen; "Control" gives every player a device; "starMenuMusic" above 0 starts
/// the music.
class MainMenuState : public GameState, public MessageListener {
public:
    void Init(GameStateParameters& parameters) override;
    void Load(GameStateParameters& parameters) override;
    void Start(GameStateParameters& parameters) override;
    void Exit() override;
    void Update(float dt) override;
    void Render() override;
    bool OnMessage(MessageId id, const Variant& data) override;

    FrontEndHost& GetHost() { return host; }

private:
    FrontEndHost host;
    /// From `Init` to `Exit`. Only the customization screen shows it.
    std::optional<DressingRoom> dressingRoom;
};

}  // namespace tavrolo
