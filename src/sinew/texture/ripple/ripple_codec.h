#pragma once

#include <span>

#include "sinew/texture/ripple/plane.h"

/// The Ripple wavelet codec, which compresses three or four planes to about a given size. Its two generations differ
/// only in their entropy coder.
namespace sinew {

enum class RippleVariant { Ripple0, Ripple1 };

constexpr int32_t RippleRoundDimension(int32_t size) {
    return (size + 15) & ~15;
}

/// No stream for planes of this size and this target is longer.
int64_t RippleCompressedBound(RippleVariant variant, int32_t width, int32_t height, int32_t planeCount,
                              int64_t targetBytes);

/// Transforms the planes in place. A plane with a greater weight is spared longer. Empty if the bound cannot be met.
Vector<uint8_t> RippleCompress(RippleVariant variant, std::span<ripple::Plane> planes, std::span<const float> weights,
                               int64_t targetBytes);

/// False for a stream that is damaged, or is not for planes of this size.
bool RippleDecompress(RippleVariant variant, std::span<ripple::Plane> planes, std::span<const uint8_t> stream);

}  // namespace sinew
