#pragma once

#include "game/menu/effects/menu_effect.h"

namespace tavrolo {

/// Once triggered, waits, grows the item to its size and then lets it pulse. After a `Reset` it does not wait again.
class MenuScaleUpEffect : public MenuEffect {
public:
    /// A negative count pulses for ever, and such an effect ignores `Reset`. The amplitude is a fraction of the size.
    void Setup(int count, float pause, float time, float amplitude);
    float GetCurrentScale() const { return scale; }

    void Reset() override;
    void Update(float dt) override;
    void GetTransform(Matrix3x3& matrix) override;
    void Trigger() override { active = true; }

    float delay = 0;
    float startScale = 0;
    float targetScale = 1;
    float growTime = 0.4f;

private:
    float GetScaleAt(float elapsed) const;

    float clock = 0;
    float scale = 1;
    int pulseCount = 0;
    float pulsePause = 1;
    float pulseTime = 0.5f;
    float pulseAmplitude = 1.2f;
};

}  // namespace tavrolo
