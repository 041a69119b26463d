#pragma once

#include <array>

#include "game/frontend/results/result_panel.h"
#include "game/services/rules/game_types.h"

namespace tavrolo {

/// The panel after a finished song: the players' scores and, in Career, a verdict and the points that each crown asks
/// for. It stores nothing. Make it once the `Song` has its record.
class ScoreScreen final : public ResultPanel {
public:
    /// The rows before it are the players'.
    static constexpr int kTeamRow = kMaxPlayers;

    explicit ScoreScreen(ResultPanelOwner& owner);

    void SetResultPicture(ResultPicture kind);
    /// Leaves the team's row.
    void HideScoreRows();
    /// A row that does not exist is ignored.
    void SetScoreRow(int score, int row, const String& name);
    /// Also hides the panel.
    void Reset();

private:
    struct CrownLimit {
        MenuImage* image = nullptr;
        MenuText* points = nullptr;
    };

    void AddCrowns();
    void AddScoreRows();
    void Arrange() override;
    void OnContinuePressed() override;

    std::array<Ref<Texture>, 3> pictures;
    std::array<CrownLimit, 3> crowns;
    std::array<MenuText*, kTeamRow + 1> rows{};
};

}  // namespace tavrolo
