#pragma once

/// Images in and out of the Ripple codec. One of 256 pixels or fewer is stored raw.

#include "sinew/texture/pixel_layout.h"
#include "sinew/texture/ripple/ripple_codec.h"

namespace sinew {

enum RippleFlag : int32_t {
    RippleEncodeAlpha = 1,
    RippleUseScaledRGB = 2,  // In place of luma and two colour differences.
    RippleUseRipple1 = 4,
};

constexpr const sinew_pixel_layout& GetRippleRawLayout(bool alpha) {
    return alpha ? RGBA8888PixelFormat : RGB888PixelFormat;
}

constexpr int32_t GetRippleBytesPerPixel(bool alpha) {
    return GetRippleRawLayout(alpha).BytesPerPixel;
}

constexpr int64_t GetRippleTargetSize(int32_t ratio, int32_t width, int32_t height, bool alpha) {
    return int64_t{GetRippleBytesPerPixel(alpha)} * width * height / (ratio > 1 ? ratio : 1);
}

/// Turns an image's size into that of its planes. False, with the size as it was, for an image that is stored raw.
bool PrepareRippleDimensions(int32_t& width, int32_t& height);

int64_t GetMaximumRippleCompressedSize(int32_t width, int32_t height, int32_t flags, int32_t ratio);

/// From `RGBA8888PixelFormat`. Empty, with a message, if the image cannot be brought within the maximum.
Vector<uint8_t> RippleCompressTexture(const SourcePixels& source, int32_t flags, int32_t ratio);

/// False for damaged bytes. An image without alpha comes out with alpha 0.
bool RippleDecompressTexture(std::span<const uint8_t> compressed, int32_t flags, const sinew_pixel_layout& layout,
                             const DestPixels& dest);

/// For looking at a plane: spreads its range, which is at least 0 to 255, over the greys.
void PlaneToGrey(uint32_t* dest, const ripple::Plane& plane);

}  // namespace sinew
