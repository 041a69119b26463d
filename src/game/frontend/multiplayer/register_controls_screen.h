#pragma once

#include <array>
#include <vector>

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

    void Create() override;
    void Enter(ScreenId previous) override;
    void Leave(ScreenId next) override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    bool OnMessage(MessageId id, const Variant& data) override;

    /// The controller of each of `players` players, of whom the first plays on the user's own controller when it has
    /// joined. The others take the joined controllers in controller order, and go round them again when there are
    /// more players than controllers. `joined` is in controller order and holds at least one.
    static std::vector<int> DealPlayers(const std::vector<int>& joined, int user, int players);

private:
    struct Seat {
        MenuControllerIcon* icon = nullptr;
        MenuText* names = nullptr;
        bool joined = false;
    };

    void Build() override;
    void ReadJoinButtons();
    /// Shows who plays where. False, with the reason shown for a while if `showMessages`, when the match cannot start.
    bool Refresh(bool showMessages);
    void AssignPlayers();
    void ShowMessage(int textId);

    /// By controller.
    std::array<Seat, kMaxPlayers> seats;
    /// In controller order, as the last `Refresh` found them.
    std::vector<int> joined;
    int requiredPlayers = 0;
    MenuButton* backButton = nullptr;
    MenuText* message = nullptr;
    float messageSeconds = 0;
};

}  // namespace tavrolo
