#pragma once

/// S3TC block compression, in both directions. An image is coded in whole blocks of 4 x 4 pixels: a side below 4 is
/// filled up by repetition, and what a longer side has beyond its last whole block is left out.

#include "sinew/texture/pixel_layout.h"

namespace sinew {

enum S3TCFormat : int32_t { S3TCColor, S3TCColorWithAlpha, S3TCExplicitAlpha, S3TCInterpolatedAlpha };

constexpr bool IsS3TCFormat(int32_t format) {
    return format >= S3TCColor && format <= S3TCInterpolatedAlpha;
}

/// Whether a block begins with eight bytes of alpha.
constexpr bool HasS3TCAlphaBlocks(int32_t format) {
    return format == S3TCExplicitAlpha || format == S3TCInterpolatedAlpha;
}

const char* GetS3TCTextureFormatName(int32_t format);
const sinew_pixel_layout& GetS3TCPixelLayout(int32_t format);

/// 0, with a message, for an unknown format.
int64_t GetS3TCImageSize(int32_t format, int32_t width, int32_t height);

/// The decoders write `BGRA8888PixelFormat`. The first serves both formats without alpha blocks.
void DecodeS3TCColorBlocks(const DestPixels& dest, const uint8_t* blocks);
void DecodeS3TCExplicitAlpha(const DestPixels& dest, const uint8_t* blocks);
void DecodeS3TCInterpolatedAlpha(const DestPixels& dest, const uint8_t* blocks);

/// The encoders read `RGBA8888PixelFormat`, and return the summed error: colours count in 5:6:5 steps, alpha in bytes.
int64_t EncodeS3TCColor(uint8_t* blocks, const SourcePixels& source);
int64_t EncodeS3TCColorWithAlpha(uint8_t* blocks, const SourcePixels& source);
int64_t EncodeS3TCExplicitAlpha(uint8_t* blocks, const SourcePixels& source);
int64_t EncodeS3TCInterpolatedAlpha(uint8_t* blocks, const SourcePixels& source);

/// Whichever kind of alpha block errs less.
int64_t EncodeS3TCBestAlpha(uint8_t* blocks, const SourcePixels& source, S3TCFormat& chosen);

}  // namespace sinew
