#pragma once

#include "game/dance/hud/hud_item.h"

namespace tavrolo {

class DancingSettings;

/// The badge of the bonus level beside a bar, and the golden look of the bar while the bonus runs. A new level shows
/// the badge for a moment; during the bonus it pulses once a second.
struct BonusBadge {
    void Update(float dt, int multiplier, bool bonusActive);

    float alpha = 0;
    float scale = 1;
    /// The opacity of the golden look.
    float goldGlow = 0;
    int shownMultiplier = 0;
    float pulseSecondsLeft = 0;
    /// From 0 to 1, in each second of the bonus.
    float phase = 0;
};

/// Base of the items that show a player what to dance next. It draws nothing: it holds what the player's
/// `DancingController` has to say to any bar.
class DanceBar : public HudItem {
public:
    enum class Side { Left, Right };

    void ResetEffects() override {
        bonusPower = performance = 0;
        bonusActive = false;
        multiplier = 0;
    }

    /// Written in every frame. The gauges run from 0 to 1, and `multiplier` is a level, from 0 to 3.
    float bonusPower = 0;
    bool bonusActive = false;
    float performance = 0;
    int multiplier = 0;

    /// Written once. The settings are borrowed, and null for a bar that no controller has taken.
    Side side = Side::Left;
    int player = 0;
    const DancingSettings* settings = nullptr;
};

/// Base of the bars for gestures, which also show how the present move is going.
class GestureDanceBar : public DanceBar {
public:
    /// Another move has begun.
    virtual void ResetFeedback() {}

    /// How far off the tempo the player is, from -1 to 1.
    float feedback = 0;
    float feedbackHold = 0;
    ColorF feedbackColor = ColorF::kBlack;

protected:
    /// Takes a shown value towards its target at a limited speed, which slows down close by.
    static float Follow(float shown, float target, float dt);
    /// Both shown values follow `feedback` and `feedbackHold`; while the hold shows nothing the feedback jumps.
    void FollowFeedback(float dt, float& shownFeedback, float& shownFeedbackHold) const;
};

}  // namespace tavrolo
