#pragma once

#include <array>
#include <vector>

#include "engine/foundation/math/color.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// A colour over a lifetime: from the first key to the second while fading in, on to the third, and to the fourth
/// while fading out. It is looked up in a table, which `Build` makes from the public fields.
class ColorRamp {
public:
    /// Makes a table of about that many entries, within 2 to 96.
    void Build(float entries);

    /// `lifeLeft` runs from 1 at birth to 0 at death.
    Color32 At(float lifeLeft) const {
        const int last = GetSize() - 1;
        return table[ClampInt(TruncateToInt(static_cast<float>(last) * lifeLeft), 0, last)];
    }

    int GetSize() const { return static_cast<int>(table.size()); }

    std::array<ColorF, 4> keys{ColorF::kWhite, ColorF::kWhite, ColorF::kWhite, ColorF::kWhite};

    // Shares of the lifetime.
    float fadeIn = 0.1f;
    float fadeOut = 0.1f;

private:
    ColorF Evaluate(float age) const;

    std::vector<Color32> table{Color32::kWhite};
};

}  // namespace tavrolo
