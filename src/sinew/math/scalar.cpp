#include "sinew/math/scalar.h"

#include <algorithm>
#include <bit>

namespace sinew {

int32_t NearestPowerOfTwo(int32_t value) {
    constexpr int64_t kLargestPower = 1 << 30;
    const int64_t below = std::bit_floor(static_cast<uint32_t>(std::max(value, 1)));
    const int64_t above = std::min(2 * below, kLargestPower);
    return static_cast<int32_t>(value - below < above - value ? below : above);
}

int32_t ClampTextureDimensions(int32_t minWidth, int32_t minHeight, int32_t maxWidth, int32_t maxHeight, uint32_t flags,
                               int32_t& width, int32_t& height) {
    if (flags & kPowerOfTwoWidth) width = NearestPowerOfTwo(width);
    width = ClampInt(minWidth, maxWidth, width);

    if (flags & kPowerOfTwoHeight) height = NearestPowerOfTwo(height);
    const int32_t raisedHeight = std::max(height, minHeight);
    height = std::min(raisedHeight, maxHeight);
    return raisedHeight;
}

}  // namespace sinew
