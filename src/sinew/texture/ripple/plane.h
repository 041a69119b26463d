#pragma once

#include <cstddef>
#include <cstdint>

#include "sinew/core/memory.h"

namespace sinew::ripple {

inline constexpr int kLevels = 4;
inline constexpr int kBandCount = 1 + 3 * kLevels;

/// One component of an image, or its wavelet transform. Both sides are multiples of 16.
struct Plane {
    Plane(int32_t width, int32_t height) : width(width), height(height), samples(static_cast<size_t>(width) * height) {}

    int32_t width, height;
    Vector<int16_t> samples;
};

/// Where a band lies in a transformed plane. Each level leaves its low rows and its high rows interleaved, and the low
/// half of each row on the left. Band 0 is what remains after the last level; the details follow, coarsest first.
struct Band {
    Band(const Plane& plane, int index) {
        const int level = index == 0 ? kLevels : kLevels - (index - 1) / 3;
        const int quadrant = index == 0 ? 0 : 1 + (index - 1) % 3;
        width = plane.width >> level;
        height = plane.height >> level;
        stride = static_cast<size_t>(plane.width) << level;
        first = (quadrant & 1 ? width : 0) + (quadrant & 2 ? stride / 2 : 0);
    }

    size_t Size() const { return static_cast<size_t>(width) * height; }

    /// The place in the plane of the band's i-th sample, counting row by row.
    size_t PlaceOf(size_t i) const { return first + i / width * stride + i % width; }

    int32_t width, height;
    size_t first, stride;
};

}  // namespace sinew::ripple
