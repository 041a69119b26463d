#include "game/menu/effects/menu_scale_up_effect.h"

#include "game/menu/layout/transform_2d.h"

namespace tavrolo {

void MenuScaleUpEffect::Setup(int count, float pause, float time, float amplitude) {
    pulseCount = count;
    pulsePause = pause;
    pulseTime = time;
    pulseAmplitude = amplitude;
}

void MenuScaleUpEffect::Reset() {
    if (pulseCount < 0) return;
    clock = delay;
    active = false;
    scale = startScale;
}

void MenuScaleUpEffect::Update(float dt) {
    if (!active) return;
    clock += dt;
    scale = GetScaleAt(clock - delay);
}

float MenuScaleUpEffect::GetScaleAt(float elapsed) const {
    if (elapsed <= 0) return startScale;
    if (elapsed < growTime) return Lerp(startScale, targetScale, (1 - std::cos(elapsed / growTime * kPi)) / 2);

    const float period = pulsePause + pulseTime;
    const float pulsing = elapsed - growTime;
    if (pulseCount >= 0 && pulsing >= pulseCount * period) return targetScale;

    const float intoPulse = std::fmod(pulsing, period) - pulsePause;
    return intoPulse > 0 ? targetScale * (1 + pulseAmplitude * std::sin(intoPulse / pulseTime * kPi)) : targetScale;
}

void MenuScaleUpEffect::GetTransform(Matrix3x3& matrix) {
    matrix = matrix * MakeScaleMatrix2D({scale, scale});
}

}  // namespace tavrolo
