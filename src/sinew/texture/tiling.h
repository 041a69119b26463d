#pragma once

/// Rearranges pixels into the tiles that some graphics hardware wants. Tiles follow each other row by row.

#include "sinew/texture/pixel_layout.h"

namespace sinew {

/// Tiles of 4 x 4 pixels in 64 bytes: the upper halves of the pixels, then the lower, two to a 32-bit word with the
/// earlier on top. Partial tiles are left out, here and in `SwizzleTiled16`.
void SwizzleTiled32(const SourcePixels& source, uint8_t* dest);

/// Tiles of 4 x 4 pixels in 32 bytes.
void SwizzleTiled16(const SourcePixels& source, uint8_t* dest);

/// Tiles of 2 x 2 colour blocks, with big-endian endpoints and the first pixel in the top bits of its byte. An odd
/// last block is repeated. False, with a message, for an empty image, a null pointer or converting in place.
bool SwizzleS3TCToTiled(int32_t width, int32_t height, const uint8_t* source, uint8_t* dest);

constexpr int64_t GetTiledS3TCSize(int64_t width, int64_t height) {
    return (width + 7) / 8 * ((height + 7) / 8) * 32;
}

constexpr uint8_t ReverseIndexPairs(uint8_t byte) {
    return static_cast<uint8_t>(byte << 6 | (byte & 0x0C) << 2 | (byte & 0x30) >> 2 | byte >> 6);
}

}  // namespace sinew
