#pragma once

#include <span>

#include "sinew/texture/ripple/plane.h"

/// The Ripple wavelet codec, which compresses three or four planes to about a given size. Its two generations differ
/// only in their entropy coder.
namespace sinew {

enum class RippleVariant { Ripple0, Ripple1 };

/// Each side up to a multiple of 16. The other operations take sizes rounded so.
void Ripple0RoundDimensions(int32_t& width, int32_t& height);

/// The working memory that a decoder of the stream may need, which its first word gives. 0 for a stream too short
/// to have one.
uint32_t Ripple0DecompressScratchSize(std::span<const uint8_t> stream);

// The two generations round and frame their streams alike.
inline constexpr auto& Ripple1RoundDimensions = Ripple0RoundDimensions;
inline constexpr auto& Ripple1DecompressScratchSize = Ripple0DecompressScratchSize;

/// No stream for planes of this size and this target is longer.
int64_t Ripple0CompressedBound(int32_t width, int32_t height, int32_t planeCount, int64_t targetBytes);
int64_t Ripple1CompressedBound(int32_t width, int32_t height, int32_t planeCount, int64_t targetBytes);

/// Transforms the planes in place. A plane with a greater weight is spared longer. Empty if the bound cannot be met.
Vector<uint8_t> Ripple0Compress(std::span<ripple::Plane> planes, std::span<const float> weights, int64_t targetBytes);
Vector<uint8_t> Ripple1Compress(std::span<ripple::Plane> planes, std::span<const float> weights, int64_t targetBytes);

/// False for a stream that is damaged, or is not for planes of this size.
bool Ripple0Decompress(std::span<ripple::Plane> planes, std::span<const uint8_t> stream);
bool Ripple1Decompress(std::span<ripple::Plane> planes, std::span<const uint8_t> stream);

}  // namespace sinew
