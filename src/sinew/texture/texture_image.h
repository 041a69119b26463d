#pragma once

/// Reading the pictures of a stored texture.

#include "sinew/texture/pixel_layout.h"

namespace sinew {

const char* GetTextureTypeName(TextureKind kind);
const char* GetTextureEncodingName(TextureEncoding encoding);

constexpr int64_t GetRawImageSize(int32_t stride, int32_t height) {
    return int64_t{stride} * height;
}

/// The width or height of a MIP level.
constexpr int32_t GetMIPLevelSize(int32_t topSize, int32_t level) {
    return level < 31 && topSize >> level > 1 ? topSize >> level : 1;
}

/// The layout that loses nothing of the texture. False for an encoding that the library does not know.
bool GetRecommendedPixelLayout(const sinew_texture& texture, sinew_pixel_layout& layout);

constexpr bool TextureHasAlpha(const sinew_texture& texture) {
    return PixelLayoutHasAlpha(texture.Layout);
}

/// Decodes one level into pixels of exactly its size. False, with a message unless the encoding is the user's own,
/// for a wrong index or size and for a level that is damaged.
bool CopyTextureImage(const sinew_texture& texture, int32_t imageIndex, int32_t mipIndex,
                      const sinew_pixel_layout& layout, const DestPixels& dest);

}  // namespace sinew
