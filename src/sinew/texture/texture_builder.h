#pragma once

/// Makes a texture from images: begin for one encoding, add images, and end, which always frees the builder. The
/// texture is a single block. A begin gives null when memory is exhausted.

#include "sinew/texture/image_scaler.h"
#include "sinew/texture/ripple/ripple_texture.h"
#include "sinew/texture/s3tc/s3tc.h"

namespace sinew {

struct sinew_texture_builder;

/// With the encoding's parameters all 0.
sinew_texture_builder* BeginTextureBuilder(int32_t width, int32_t height, TextureEncoding encoding);

sinew_texture_builder* BeginRawTextureBuilder(int32_t width, int32_t height, const sinew_pixel_layout& layout,
                                              int32_t strideAlignment);
sinew_texture_builder* BeginS3TCTextureBuilder(int32_t width, int32_t height, int32_t format);

/// The first level of the first image decides between the two formats with alpha blocks.
sinew_texture_builder* BeginBestMatchS3TCTextureBuilder(int32_t width, int32_t height);

sinew_texture_builder* BeginRippleTextureBuilder(int32_t width, int32_t height, int32_t compression, int32_t flags);

/// Only the second is ever used; that they differ draws a warning.
void SetTextureBuilderResizeFilters(sinew_texture_builder& builder, PixelFilter upsampling, PixelFilter downsampling);

/// Adds an image in `RGBA8888PixelFormat`, of any size. Every level is scaled from it.
void EncodeTextureImage(sinew_texture_builder& builder, const SourcePixels& source, int32_t mipLevelCount);

/// 0, with a message, when it does not fit 31 bits.
int32_t GetResultingTextureSize(const sinew_texture_builder& builder);

/// Free the result with `FreeMemoryBlock`.
sinew_texture* EndTextureBuilder(sinew_texture_builder* builder);
sinew_texture* EndTextureBuilderInPlace(sinew_texture_builder* builder, void* memory);

}  // namespace sinew
