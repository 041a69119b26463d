#include "sinew/playback/control/ease_curve.h"

#include <algorithm>
#include <cmath>

namespace sinew {

uint32_t PackEaseCurve(float value0, float value1, float value2, float value3) {
    // A value out of range would spill into its neighbours' bytes.
    const auto byte = [](float value) {
        return value > 0 ? static_cast<uint32_t>(std::lrint(std::min(value, 1.0f) * 255.0f)) : 0u;
    };
    return byte(value0) | byte(value1) << 8 | byte(value2) << 16 | byte(value3) << 24;
}

EaseValues UnpackEaseCurve(uint32_t packed) {
    const auto value = [packed](int shift) { return static_cast<float>(packed >> shift & 0xFF) * (1.0f / 255.0f); };
    return {value(0), value(8), value(16), value(24)};
}

float EvaluateEaseCurve(const EaseValues& values, float start, float clock, float end) {
    const float span = end - start;
    const float t = span == 0 ? (clock >= start ? 1.0f : 0.0f) : std::clamp((clock - start) / span, 0.0f, 1.0f);
    const float s = 1 - t;
    return values[0] * s * s * s + 3 * values[1] * s * s * t + 3 * values[2] * s * t * t + values[3] * t * t * t;
}

}  // namespace sinew
