#include "sinew/texture/ripple/ripple_texture.h"

#include <algorithm>

#include "sinew/core/log.h"
#include "sinew/core/memory_ops.h"

namespace sinew {
namespace {

using ripple::Plane;
using Components = std::array<int, 4>;

constexpr int64_t kMostRawPixels = 256;
constexpr float kLumaWeight = 6;

/// The codec of each generation; the flags choose one by their Ripple1 bit.
struct RippleGeneration {
    decltype(&Ripple0CompressedBound) compressedBound;
    decltype(&Ripple0Compress) compress;
    decltype(&Ripple0Decompress) decompress;
};

constexpr RippleGeneration kGenerations[] = {
    {Ripple0CompressedBound, Ripple0Compress, Ripple0Decompress},
    {Ripple1CompressedBound, Ripple1Compress, Ripple1Decompress},
};

const RippleGeneration& GetRippleCodecVariant(int32_t flags) {
    return kGenerations[flags & RippleUseRipple1 ? 1 : 0];
}

Components ToPlanes(const uint8_t* pixel, bool scaledRgb) {
    const int r = pixel[0], g = pixel[1], b = pixel[2], a = pixel[3];
    return scaledRgb ? Components{4 * r, 4 * g, 4 * b, 4 * a} : Components{(r + 2 * g + b) >> 2, r - g, b - g, a};
}

Components FromPlanes(const Components& p, bool scaledRgb) {
    if (scaledRgb) return {p[0] >> 2, p[1] >> 2, p[2] >> 2, p[3] >> 2};
    const int g = p[0] - (p[1] + p[2]) / 4;
    return {p[1] + g, g, p[2] + g, p[3]};
}

/// The planes reach beyond the image, where they repeat its edge.
void FillPlanes(std::span<Plane> planes, const SourcePixels& source, bool scaledRgb) {
    const int32_t width = planes.front().width;
    for (int32_t y = 0; y < planes.front().height; ++y) {
        const uint8_t* row = source.Row(std::min(y, source.height - 1));
        const size_t start = static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < source.width; ++x) {
            const Components values = ToPlanes(row + 4 * x, scaledRgb);
            for (size_t i = 0; i < planes.size(); ++i) planes[i].samples[start + x] = static_cast<int16_t>(values[i]);
        }
        for (Plane& plane : planes) {
            int16_t* edge = plane.samples.data() + start + source.width;
            Fill16(edge[-1], width - source.width, edge);
        }
    }
}

Vector<uint8_t> MergePlanes(std::span<const Plane> planes, bool scaledRgb) {
    Vector<uint8_t> pixels;
    pixels.reserve(4 * planes.front().samples.size());
    for (size_t place = 0; place < planes.front().samples.size(); ++place) {
        Components values{};
        for (size_t i = 0; i < planes.size(); ++i) values[i] = planes[i].samples[place];
        for (const int value : FromPlanes(values, scaledRgb))
            pixels.push_back(static_cast<uint8_t>(std::clamp(value, 0, 255)));
    }
    return pixels;
}

}  // namespace

bool PrepareRippleDimensions(int32_t& width, int32_t& height) {
    if (int64_t{width} * height <= kMostRawPixels) return false;
    Ripple0RoundDimensions(width, height);  // Both generations round alike.
    return true;
}

int64_t GetMaximumRippleCompressedSize(int32_t width, int32_t height, int32_t flags, int32_t ratio) {
    const bool alpha = flags & RippleEncodeAlpha;
    if (!PrepareRippleDimensions(width, height)) return GetRippleTargetSize(1, width, height, alpha);
    return GetRippleCodecVariant(flags).compressedBound(width, height, GetRippleBytesPerPixel(alpha),
                                                        GetRippleTargetSize(ratio, width, height, alpha));
}

Vector<uint8_t> RippleCompressTexture(const SourcePixels& source, int32_t flags, int32_t ratio) {
    const bool alpha = flags & RippleEncodeAlpha, scaledRgb = flags & RippleUseScaledRGB;
    const int32_t components = GetRippleBytesPerPixel(alpha);
    int32_t width = source.width, height = source.height;
    if (!PrepareRippleDimensions(width, height)) {
        Vector<uint8_t> raw(components * width * height);
        ConvertPixelFormat(RGBA8888PixelFormat, source, GetRippleRawLayout(alpha),
                           {width, height, components * width, raw.data()});
        return raw;
    }

    Vector<Plane> planes(components, Plane(width, height));
    FillPlanes(planes, source, scaledRgb);
    const float weights[] = {scaledRgb ? 1 : kLumaWeight, 1, 1, 1};
    Vector<uint8_t> stream = GetRippleCodecVariant(flags).compress(planes, std::span(weights),
                                                                   GetRippleTargetSize(ratio, width, height, alpha));
    if (stream.empty()) LogError(LogOrigin::Texture, "The image does not fit a Ripple ratio of %d", ratio);
    return stream;
}

bool RippleDecompressTexture(std::span<const uint8_t> compressed, int32_t flags, const sinew_pixel_layout& layout,
                             const DestPixels& dest) {
    const bool alpha = flags & RippleEncodeAlpha;
    const int32_t components = GetRippleBytesPerPixel(alpha);
    int32_t width = dest.width, height = dest.height;
    if (!PrepareRippleDimensions(width, height)) {
        if (std::ssize(compressed) < components * width * height) return false;
        ConvertPixelFormat(GetRippleRawLayout(alpha), {width, height, components * width, compressed.data()}, layout,
                           dest);
        return true;
    }

    Vector<Plane> planes(components, Plane(width, height));
    if (!GetRippleCodecVariant(flags).decompress(planes, compressed)) return false;
    const Vector<uint8_t> pixels = MergePlanes(planes, flags & RippleUseScaledRGB);
    ConvertPixelFormat(RGBA8888PixelFormat, {dest.width, dest.height, 4 * width, pixels.data()}, layout, dest);
    return true;
}

void PlaneToGrey(uint32_t* dest, const Plane& plane) {
    int low = 0, high = 255;
    for (const int sample : plane.samples) {
        low = std::min(low, sample);
        high = std::max(high, sample);
    }
    for (const int sample : plane.samples)
        *dest++ = static_cast<uint32_t>((sample - low) * 255 / (high - low)) * 0x010101;
}

}  // namespace sinew
