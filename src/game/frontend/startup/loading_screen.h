#pragma once

#include <vector>

#include "engine/data/messages/message_listener.h"
#include "game/frontend/startup/loading_popup.h"
#include "game/services/state/game_state_stack.h"

namespace tavrolo {

/// What the loading screen makes of the requests in "state_requests.h", for the application to carry out.
inline constexpr std::string_view kApplicationPushMessage = "TavroloGameState/Push";
inline constexpr std::string_view kApplicationPopMessage = "TavroloGameState/Pop";
inline constexpr std::string_view kApplicationSwitchMessage = "TavroloGameState/DoSwitch";
inline constexpr std::string_view kApplicationFinishMessage = "TavroloGameState/Finish";

/// Stands between the requests for a change of state and the application. It passes each on at once, except a switch:
/// that waits until the screen has faded to black, and a picture then hides the loading. It borrows the stack, and
/// holds its pictures from `Init` until `Deinit`. A switch that asks for no loading screen puts it to rest until the
/// next one that does not.
class LoadingScreen : public MessageListener {
public:
    void Init(const GameStateStack& stack);
    void Deinit();

    bool OnMessage(MessageId id, const Variant& data) override;
    /// Between the stack's commands and its update: a state that arrives during the fade switches input on.
    void KeepInputOff() const { popup.KeepInputOff(); }
    void Update(float dt);
    void Render();

    bool IsActive() const { return !inactive; }
    /// True while nothing of the states shows through.
    bool HidesStates() const { return IsActive() && enabled && popup.GetAlpha() == 255; }
    const LoadingPopup& GetPopup() const { return popup; }
    const OrthogonalCamera& GetCamera() const { return popup.GetCamera(); }

private:
    void BeginSwitch(const GameStateParameters& parameters);
    /// A switch that passes the picture by.
    void SwitchAtOnce(const GameStateParameters& parameters);

    LoadingPopup popup;
    bool inactive = true;
    const GameStateStack* stack = nullptr;
    std::vector<GameStateParameters> heldSwitches;
    bool enabled = true;
    Ref<Texture> loadingPicture;
    Ref<Texture> logoPicture;
};

}  // namespace tavrolo
