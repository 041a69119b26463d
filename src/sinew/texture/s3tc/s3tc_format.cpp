#include <algorithm>

#include "sinew/core/log.h"
#include "sinew/texture/s3tc/s3tc.h"

namespace sinew {

const char* GetS3TCTextureFormatName(int32_t format) {
    constexpr const char* kNames[] = {
        "S3TC RGB555 (DXT1)",
        "S3TC RGBA5551 (DXT1 with alpha)",
        "S3TC RGBA8888, mapped alpha (DXT2/3)",
        "S3TC RGBA8888, interpolated alpha (DXT4/5)",
    };
    return IsS3TCFormat(format) ? kNames[format] : "Unknown S3TC texture format";
}

const sinew_pixel_layout& GetS3TCPixelLayout(int32_t format) {
    if (format == S3TCColor) return BGR565PixelFormat;
    return format == S3TCColorWithAlpha ? BGRA5551PixelFormat : BGRA8888PixelFormat;
}

int64_t GetS3TCImageSize(int32_t format, int32_t width, int32_t height) {
    if (!IsS3TCFormat(format)) {
        LogError(LogOrigin::Texture, "Unrecognized S3TC texture format (%d)", format);
        return 0;
    }
    const int64_t pixels = int64_t{std::max(width, 4)} * std::max(height, 4);
    return HasS3TCAlphaBlocks(format) ? pixels : pixels / 2;
}

}  // namespace sinew
