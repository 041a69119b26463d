#pragma once

#include <vector>

#include "fuzz/fuzz_support.h"
#include "sinew/texture/ripple/ripple_texture.h"
#include "sinew/texture/texture.h"
#include "sinew/texture/texture_image.h"

namespace fuzz {

/// Decodes the rest of the input as the one level of a texture of the encoding, as a stored texture is read: the size
/// and the sub-format come off the front.
inline void DecodeTextureLevel(sinew::TextureEncoding encoding, InputPrefix prefix) {
    sinew::sinew_texture texture{};
    texture.Encoding = encoding;
    texture.SubFormat = prefix.TakeByte() % 8;
    texture.Width = 1 + prefix.TakeByte();
    texture.Height = 1 + prefix.TakeByte();
    texture.Layout = sinew::RGBA8888PixelFormat;
    if (encoding == sinew::TextureEncoding::Ripple && !(texture.SubFormat & sinew::RippleEncodeAlpha))
        texture.Layout = sinew::RGB888PixelFormat;

    const auto rest = prefix.Rest();
    // Exactly the bytes that there are, so that the sanitizer sees any read past them.
    std::vector<uint8_t> bytes(rest.begin(), rest.end());
    sinew::sinew_texture_mip_level level{texture.Width * texture.Layout.BytesPerPixel,
                                         {static_cast<int32_t>(bytes.size()), bytes.data()}};
    sinew::sinew_texture_image image{{1, &level}};
    texture.Images = {1, &image};

    sinew::sinew_pixel_layout layout;
    if (!sinew::GetRecommendedPixelLayout(texture, layout)) return;
    std::vector<uint8_t> pixels(static_cast<size_t>(layout.BytesPerPixel) * texture.Width * texture.Height);
    sinew::CopyTextureImage(texture, 0, 0, layout,
                            {texture.Width, texture.Height, texture.Width * layout.BytesPerPixel, pixels.data()});
}

}  // namespace fuzz
