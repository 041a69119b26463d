#include "game/dance/hud/dance_bar.h"

namespace tavrolo {
namespace {

constexpr float kBadgeSeconds = 1.5f;
constexpr float kGoldPerSecond = 2;

}  // namespace

void BonusBadge::Update(float dt, int multiplier, bool bonusActive) {
    if (multiplier != shownMultiplier) {
        shownMultiplier = multiplier;
        if (!bonusActive) pulseSecondsLeft = kBadgeSeconds;
    }
    pulseSecondsLeft = MaxFloat(0, pulseSecondsLeft - dt);
    phase = std::fmod(phase + dt, 1.0f);

    if (bonusActive) {
        const float pulse = std::sin(phase * kPi);
        alpha = Lerp(0.5f, 1.0f, pulse);
        scale = Lerp(0.75f, 1.0f, pulse);
        goldGlow = MinFloat(1, goldGlow + kGoldPerSecond * dt);
    } else {
        alpha = pulseSecondsLeft / kBadgeSeconds;
        scale = Lerp(0.6f, 0.9f, std::sin(alpha * kHalfPi));
        goldGlow = MaxFloat(0, goldGlow - kGoldPerSecond * dt);
    }
}

float GestureDanceBar::Follow(float shown, float target, float dt) {
    const float diff = target - shown;
    const float limit = (std::abs(diff) < 0.25f ? 16 * std::abs(diff) * dt : 4 * dt) + 0x1p-23f;
    return shown + ClampFloat(-limit, diff, limit);
}

void GestureDanceBar::FollowFeedback(float dt, float& shownFeedback, float& shownFeedbackHold) const {
    shownFeedback = Follow(shownFeedback, feedback, dt);
    shownFeedbackHold = Follow(shownFeedbackHold, feedbackHold, dt);
    if (shownFeedbackHold <= 0) shownFeedback = feedback;
}

}  // namespace tavrolo
