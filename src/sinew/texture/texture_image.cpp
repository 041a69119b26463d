#include "sinew/texture/texture_image.h"

#include "sinew/core/log.h"
#include "sinew/texture/ripple/ripple_texture.h"
#include "sinew/texture/s3tc/s3tc.h"

namespace sinew {
namespace {

using Bytes = std::span<const uint8_t>;

enum class Copy { Done, Damaged, Refused };

Copy DoneIf(bool sound) {
    return sound ? Copy::Done : Copy::Damaged;
}

Copy CopyRaw(const sinew_texture& texture, Bytes bytes, int32_t stride, const sinew_pixel_layout& layout,
             const DestPixels& dest) {
    const int64_t rowBytes = int64_t{dest.width} * texture.Layout.BytesPerPixel;
    if (!PixelLayoutIsValid(texture.Layout) || stride < rowBytes ||
        std::ssize(bytes) < GetRawImageSize(stride, dest.height - 1) + rowBytes) {
        return Copy::Damaged;
    }
    ConvertPixelFormat(texture.Layout, {dest.width, dest.height, stride, bytes.data()}, layout, dest);
    return Copy::Done;
}

Copy CopyS3TC(int32_t format, Bytes blocks, const sinew_pixel_layout& layout, const DestPixels& dest) {
    constexpr decltype(&DecodeS3TCColorBlocks) kDecoders[] = {DecodeS3TCColorBlocks, DecodeS3TCColorBlocks,
                                                              DecodeS3TCExplicitAlpha, DecodeS3TCInterpolatedAlpha};
    if (std::ssize(blocks) < GetS3TCImageSize(format, dest.width, dest.height)) return Copy::Damaged;

    const Owned<uint8_t[]> pixels(AllocateArray<uint8_t>(size_t{4} * dest.width * dest.height));
    if (!pixels) return Copy::Refused;
    const DestPixels decoded{dest.width, dest.height, 4 * dest.width, pixels.get()};
    kDecoders[format](decoded, blocks.data());
    ConvertPixelFormat(BGRA8888PixelFormat, decoded, layout, dest);
    return Copy::Done;
}

Copy CopyLevel(const sinew_texture& texture, const sinew_texture_mip_level& level, const sinew_pixel_layout& layout,
               const DestPixels& dest) {
    const Bytes bytes(level.PixelBytes.Items.Get(), level.PixelBytes.Count);
    if (texture.Encoding == TextureEncoding::Raw) return CopyRaw(texture, bytes, level.Stride, layout, dest);
    if (texture.Encoding == TextureEncoding::S3TC) return CopyS3TC(texture.SubFormat, bytes, layout, dest);

    const int32_t flags = texture.SubFormat | (TextureHasAlpha(texture) ? RippleEncodeAlpha : 0);
    return DoneIf(RippleDecompressTexture(bytes, flags, layout, dest));
}

bool IsDecodable(TextureEncoding encoding) {
    return encoding >= TextureEncoding::Raw && encoding <= TextureEncoding::Ripple;
}

}  // namespace

const char* GetTextureTypeName(TextureKind kind) {
    switch (kind) {
    case TextureKind::ColorMap: return "Color map";
    case TextureKind::CubeMap: return "Cube map";
    }
    return "Unknown texture type";
}

const char* GetTextureEncodingName(TextureEncoding encoding) {
    switch (encoding) {
    case TextureEncoding::User: return "User-defined texture format";
    case TextureEncoding::Raw: return "Raw texture format";
    case TextureEncoding::S3TC: return "S3TC format";
    case TextureEncoding::Ripple: return "Ripple texture format";
    }
    return "Unknown texture format";
}

bool GetRecommendedPixelLayout(const sinew_texture& texture, sinew_pixel_layout& layout) {
    if (!IsDecodable(texture.Encoding)) return false;
    layout = texture.Encoding == TextureEncoding::S3TC ? GetS3TCPixelLayout(texture.SubFormat) : texture.Layout;
    return true;
}

bool CopyTextureImage(const sinew_texture& texture, int32_t imageIndex, int32_t mipIndex,
                      const sinew_pixel_layout& layout, const DestPixels& dest) {
    if (!RequireIndex(imageIndex, texture.Images.Count, LogOrigin::Texture, "ImageIndex")) return false;
    const Array<sinew_texture_mip_level>& levels = texture.Images[imageIndex].MIPLevels;
    if (!RequireIndex(mipIndex, levels.Count, LogOrigin::Texture, "MIPIndex") || !IsDecodable(texture.Encoding))
        return false;

    if (dest.width != GetMIPLevelSize(texture.Width, mipIndex) ||
        dest.height != GetMIPLevelSize(texture.Height, mipIndex)) {
        LogWarning(LogOrigin::NotImplemented, "Automatic rescaling not supported");
        return false;
    }
    if (texture.Encoding == TextureEncoding::S3TC && !IsS3TCFormat(texture.SubFormat)) {
        LogError(LogOrigin::Texture, "Unrecognized S3 texture format (%d)", texture.SubFormat);
        return false;
    }
    if (!Require(PixelLayoutIsValid(layout), LogOrigin::Texture, "PixelLayoutIsValid(Layout)")) return false;
    // A refused scratch buffer is false and nothing more: the level is sound.
    const Copy copy = CopyLevel(texture, levels[mipIndex], layout, dest);
    if (copy != Copy::Damaged) return copy == Copy::Done;

    LogError(LogOrigin::Texture, "MIP level %d of image %d is damaged", mipIndex, imageIndex);
    return false;
}

}  // namespace sinew
