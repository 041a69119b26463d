#include <gtest/gtest.h>

#include "game/frontend/multiplayer/register_controls_screen.h"

namespace tavrolo {
namespace {

TEST(RegisterControls, TheUsersControllerHasTheFirstPlayerAndTheOthersGoRound) {
    const struct {
        std::vector<int> joined;
        int user, players;
        std::vector<int> dealt;
    } cases[] = {
        {{0, 2}, 0, 4, {0, 2, 0, 2}},
        // The first player is the user's whatever order the pads came in; the rest wrap in controller order.
        {{0, 2}, 2, 4, {2, 0, 0, 2}},
        {{0, 1, 2}, 1, 4, {1, 0, 2, 0}},
        {{1, 3}, 3, 3, {3, 1, 1}},
        // A user who has not joined plays on none of them.
        {{1, 2}, 0, 2, {1, 2}},
    };
    for (const auto& [joined, user, players, dealt] : cases) {
        EXPECT_EQ(RegisterControlsScreen::DealPlayers(joined, user, players), dealt) << user << " of " << players;
    }
}

}  // namespace
}  // namespace tavrolo
