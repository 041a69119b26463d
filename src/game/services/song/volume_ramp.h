#pragma once

#include "engine/foundation/math/scalar.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Takes a volume to another level for a while and brings it back, with a short fade at either end.
class VolumeRamp {
public:
    void Start(float duration, float from, float to) {
        start = from;
        target = to;
        total = secondsLeft = duration;
        fade = MinFloat(kLongestFade, duration / 2);
    }

    bool IsRunning() const { return secondsLeft > 0; }

    /// Returns the level, which at the end is exactly that of the start.
    float Advance(float dt) {
        secondsLeft -= dt;
        if (!IsRunning()) return start;
        const float fromNearerEnd = MinFloat(secondsLeft, total - secondsLeft);
        return fromNearerEnd > fade ? target : Lerp(start, target, ClampFloat(0, fromNearerEnd / fade, 1));
    }

private:
    static constexpr float kLongestFade = 0.15f;

    float start = 0;
    float target = 0;
    float total = 0;
    float secondsLeft = 0;
    float fade = 0;
};

}  // namespace tavrolo
