#pragma once

#include "game/frontend/results/high_score_menu.h"
#include "game/frontend/screens/ring_screen.h"

namespace tavrolo {

/// The songs that any career has reached, on a ring; choosing one shows its high scores in the ring's place. The host
/// says which mode's tables those are.
class HighScoreScreen : public RingScreen {
public:
    explicit HighScoreScreen(FrontEndHost& host) : RingScreen(host, "HighScoreMenu", ScreenId::None) {}

    void Destroy() override;
    void Enter(ScreenId previous) override;
    bool HandleInput(float dt) override;
    bool OnMessage(MessageId id, const Variant& data) override;

    /// The options page sets one of these before it opens the screen for a two-player mode's tables; going back from
    /// the screen clears both.
    bool useCoopTable = false;
    bool useFaceOffTable = false;

private:
    void Build() override;
    void FillRing() override;
    void GoBack() override;
    void ShowRing();
    void ShowTable(int song);

    MenuItem* ringContainer = nullptr;
    MenuFadeEffect* ringFade = nullptr;
    HighScoreMenu table;
    bool showingTable = false;
};

}  // namespace tavrolo
