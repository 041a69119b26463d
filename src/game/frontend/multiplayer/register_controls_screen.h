#pragma once

#include <array>

#include "game/frontend/screens/menu_screen.h"
#include "game/menu/items/menu_controller_icon.h"
#include "game/services/rules/game_types.h"

namespace tavrolo {

/// Lets pads or mats join a match, and deals them out to the players. With fewer than players, they are passed on
/// between the rounds.
class RegisterControlsScreen : public MenuScreen {
public:
    explicit RegisterControlsScreen(FrontEndHost& host)
        : MenuScreen(host, "PlayerCountMenuWii", ScreenId::ControlsSelect) {}

    void Enter(ScreenId previous) override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;

private:
    struct Seat {
        MenuControllerIcon* icon = nullptr;
        MenuText* names = nullptr;
        bool joined = false;
    };

    void Build() override;
    void ReadJoinButtons();
    /// In controller order.
    std::vector<int> GetJoined() const;
    void ShowSeats();
    void TryToContinue();

    /// By controller.
    std::array<Seat, kMaxPlayers> seats;
    MenuButton* backButton = nullptr;
    MenuText* message = nullptr;
    float messageSeconds = 0;
};

}  // namespace tavrolo
