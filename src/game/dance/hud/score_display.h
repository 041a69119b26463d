#pragma once

#include "game/dance/hud/hud_item.h"

namespace tavrolo {

/// A player's score and name, and between them a gauge of the performance with a star at either end: a good one that
/// shows when the performance is high, and a bad one that shows when it is low and blinks when it is nearly gone.
class ScoreDisplay : public HudItem {
public:
    ScoreDisplay();

    void Serialize(Serializer& serializer) override;
    void ResetEffects() override;
    void Update(float dt) override;
    void Draw(MenuRenderer& renderer) override;

    void SetScore(int value) { score = value; }
    int GetScore() const { return score; }

    /// From 0 to 1.
    float performance = 0.5f;
    String name;

private:
    void DrawGauge(MenuRenderer& renderer) const;
    void DrawStar(MenuRenderer& renderer) const;

    Ref<Texture> frame, fill, goodStar, badStar;
    UVector2 coolnessPosition = PPoint(15, 40);
    UVector2 goodStarPosition = PPoint(228, 80);
    UVector2 badStarPosition = PPoint(3, 80);
    URect textArea = PRect(14, 0, 200, 32);
    URect nameArea = PRect(14, 90, 200, 32);

    int score = 0;
    float blinkPhase = 0;
    bool badStarLit = true;
    float goodFade = 0;
    float badFade = 0;
};

}  // namespace tavrolo
