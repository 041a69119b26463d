#include "game/stage/particles/color_ramp.h"

namespace tavrolo {

void ColorRamp::Build(float entries) {
    table.resize(ClampInt(TruncateToInt(entries), 2, 96));
    const auto last = static_cast<float>(table.size() - 1);
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = Color32(Evaluate(1 - static_cast<float>(i) / last));
}

ColorF ColorRamp::Evaluate(float age) const {
    const auto between = [&](int key, float start, float length) {
        return Lerp(keys[key], keys[key + 1], length != 0 ? (age - start) / length : 0);
    };
    if (age < fadeIn) return between(0, 0, fadeIn);
    return age >= 1 - fadeOut ? between(2, 1 - fadeOut, fadeOut) : between(1, fadeIn, 1 - fadeOut - fadeIn);
}

}  // namespace tavrolo
