#pragma once

#include "game/menu/effects/menu_effect.h"
#include "game/menu/layout/units.h"

namespace tavrolo {

/// Moves an item's opacity, scale and offset between a start and an end. It is played by hand, not triggered.
class MenuFadeEffect : public MenuEffect {
public:
    enum class State { RunningBackward, AtStart, RunningForward, AtEnd };

    /// With `jump`, arrives at once.
    void PlayForward(bool jump = false);
    void PlayBackward(bool jump = false);
    State GetState() const { return state; }
    float GetProgress() const { return progress; }

    void Reset() override;
    void Update(float dt) override;
    void GetTransform(Matrix3x3& matrix) override;
    void PreDraw(MenuRenderer& renderer) override;

    float duration = 0;
    /// Weights of the two curves, meant to add up to 1. With neither, the motion is even.
    float easeOut = 0, easeIn = 0;
    float startAlpha = 1, endAlpha = 1;
    Vector2 startScale{1, 1}, endScale{1, 1};
    UVector2 startOffset, endOffset;

private:
    float Ease(float fraction) const;
    void Arrive(State end);

    State state = State::AtStart;
    float time = 0;
    float progress = 0;
};

}  // namespace tavrolo
