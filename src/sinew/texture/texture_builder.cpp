#include "sinew/texture/texture_builder.h"

#include <algorithm>

#include "sinew/core/aggr_allocator.h"
#include "sinew/core/log.h"
#include "sinew/core/memory_ops.h"
#include "sinew/texture/texture_image.h"

namespace sinew {
namespace {

constexpr int32_t kUndecidedS3TCFormat = 65535;

struct Level {
    int32_t stride = 0;
    Vector<uint8_t> bytes;
};

}  // namespace

struct sinew_texture_builder {
    sinew_texture texture{};  // Everything but the images and the layout.
    Vector<Vector<Level>> images;
    PixelFilter filter = CubicFilter;
    sinew_pixel_layout resultingLayout{};
    int32_t rawStrideAlignment = 0;
    int32_t rippleCompression = 0;
};

namespace {

int32_t NarrowSize(int64_t size, const char* expression, const char* name) {
    if (size <= INT32_MAX) return static_cast<int32_t>(size);
    LogError(LogOrigin::Texture, "%s %I64d is out of range for int%d %s", expression, size, 32, name);
    return 0;
}

void LogUnknownEncoding(TextureEncoding encoding) {
    LogError(LogOrigin::Texture, "Unrecognized texture encoding %d.", static_cast<int32_t>(encoding));
}

/// 0 when it does not fit. When the row or the alignment is not positive the rounding reports it, and the rows are
/// left unaligned.
int32_t AlignedStride(const sinew_texture_builder& builder, int32_t width) {
    return NarrowSize(AlignN(int64_t{width} * builder.resultingLayout.BytesPerPixel, builder.rawStrideAlignment),
                      "AlignN(Width * Builder.ResultingLayout.BytesPerPixel, Builder.RawStrideAlignment)",
                      "AlignedStride");
}

/// The bytes that a level of this size takes. For Ripple it is only the codec's bound, and the level keeps what the
/// codec gives.
int64_t EstimateLevelBytes(const sinew_texture_builder& builder, int32_t width, int32_t height) {
    const sinew_texture& texture = builder.texture;
    switch (texture.Encoding) {
    case TextureEncoding::Raw: return GetRawImageSize(AlignedStride(builder, width), height);
    case TextureEncoding::S3TC:
        return GetS3TCImageSize(texture.SubFormat == kUndecidedS3TCFormat ? S3TCExplicitAlpha : texture.SubFormat,
                                width, height);
    case TextureEncoding::Ripple:
        return GetMaximumRippleCompressedSize(width, height, texture.SubFormat, builder.rippleCompression);
    default: LogUnknownEncoding(texture.Encoding); return 0;
    }
}

Level EncodeRaw(const sinew_texture_builder& builder, const SourcePixels& source, int64_t size) {
    const sinew_pixel_layout& layout = builder.resultingLayout;
    if (!Require(PixelLayoutIsValid(layout), LogOrigin::Texture, "PixelLayoutIsValid(ResultingLayout)")) return {};

    const int32_t stride = AlignedStride(builder, source.width);
    Level level{stride, Vector<uint8_t>(size)};
    if (stride > 0)
        ConvertPixelFormat(RGBA8888PixelFormat, source, layout,
                           {source.width, source.height, stride, level.bytes.data()});
    return level;
}

Level EncodeS3TC(int32_t& format, const SourcePixels& source, int64_t size) {
    constexpr decltype(&EncodeS3TCColor) kEncoders[] = {EncodeS3TCColor, EncodeS3TCColorWithAlpha,
                                                        EncodeS3TCExplicitAlpha, EncodeS3TCInterpolatedAlpha};
    const bool undecided = format == kUndecidedS3TCFormat;
    if (!undecided && !IsS3TCFormat(format)) {
        LogError(LogOrigin::Texture, "Unrecognized S3TC texture type (%d)", format);
        return {};
    }

    auto used = undecided ? S3TCExplicitAlpha : static_cast<S3TCFormat>(format);
    Level level{std::max(source.width, 4) / (HasS3TCAlphaBlocks(used) ? 1 : 2), Vector<uint8_t>(size)};
    undecided ? EncodeS3TCBestAlpha(level.bytes.data(), source, used) : kEncoders[used](level.bytes.data(), source);
    format = used;
    return level;
}

Level Encode(sinew_texture_builder& builder, const SourcePixels& source, int64_t estimate) {
    sinew_texture& texture = builder.texture;
    switch (texture.Encoding) {
    case TextureEncoding::Raw: return EncodeRaw(builder, source, estimate);
    case TextureEncoding::S3TC: return EncodeS3TC(texture.SubFormat, source, estimate);
    case TextureEncoding::Ripple:
        return {0, RippleCompressTexture(source, texture.SubFormat, builder.rippleCompression)};
    default: LogUnknownEncoding(texture.Encoding); return {};
    }
}

/// Every level, each scaled from the source unless it has the source's size. A level that there is no room to scale
/// for stays empty, and so do those after it.
void EncodeLevels(sinew_texture_builder& builder, const SourcePixels& source, std::span<const int64_t> estimates,
                  Vector<Level>& levels) {
    for (int32_t index = 0; index < std::ssize(levels); ++index) {
        const int32_t width = GetMIPLevelSize(builder.texture.Width, index);
        const int32_t height = GetMIPLevelSize(builder.texture.Height, index);
        if (width == source.width && height == source.height) {
            levels[index] = Encode(builder, source, estimates[index]);
            continue;
        }

        const size_t size = size_t{4} * width * height;
        const Owned<uint8_t[]> pixels(AllocateArray<uint8_t>(size));
        if (pixels) std::fill_n(pixels.get(), size, 0);
        const DestPixels scaled{width, height, 4 * width, pixels.get()};
        // Without room to scale, the level would be the cleared buffer: a black level, and nothing said.
        if (!pixels || !TryScaleImage(builder.filter, source, scaled)) {
            return LogError(LogOrigin::Texture, "Out of memory in texture image builder");
        }
        levels[index] = Encode(builder, scaled, estimates[index]);
    }
}

sinew_texture_builder* Begin(int32_t width, int32_t height, TextureEncoding encoding, int32_t subFormat,
                             const sinew_pixel_layout& layout) {
    sinew_texture_builder* builder = New<sinew_texture_builder>();
    if (builder) {
        builder->texture = {.Width = width, .Height = height, .Encoding = encoding, .SubFormat = subFormat};
        builder->resultingLayout = layout;
    }
    return builder;
}

/// The pieces of the finished block.
struct Plan {
    explicit Plan(const sinew_texture_builder& builder) {
        size_t levelCount = 0, byteCount = 0;
        for (const Vector<Level>& image : builder.images) {
            levelCount += image.size();
            for (const Level& level : image) byteCount += level.bytes.size();
        }
        AggrAllocPtr(aggr, texture);
        AggrAllocPtr(aggr, images, builder.images.size());
        AggrAllocPtr(aggr, levels, levelCount);
        AggrAllocPtr(aggr, bytes, byteCount);
    }

    AggrAllocator aggr;
    sinew_texture* texture;
    sinew_texture_image* images;
    sinew_texture_mip_level* levels;
    uint8_t* bytes;
};

}  // namespace

sinew_texture_builder* BeginTextureBuilder(int32_t width, int32_t height, TextureEncoding encoding) {
    return Begin(width, height, encoding, 0, {});
}

sinew_texture_builder* BeginRawTextureBuilder(int32_t width, int32_t height, const sinew_pixel_layout& layout,
                                              int32_t strideAlignment) {
    sinew_texture_builder* builder = Begin(width, height, TextureEncoding::Raw, 0, layout);
    if (builder) builder->rawStrideAlignment = strideAlignment;
    return builder;
}

sinew_texture_builder* BeginS3TCTextureBuilder(int32_t width, int32_t height, int32_t format) {
    return Begin(width, height, TextureEncoding::S3TC, format, GetS3TCPixelLayout(format));
}

sinew_texture_builder* BeginBestMatchS3TCTextureBuilder(int32_t width, int32_t height) {
    return BeginS3TCTextureBuilder(width, height, kUndecidedS3TCFormat);
}

sinew_texture_builder* BeginRippleTextureBuilder(int32_t width, int32_t height, int32_t compression, int32_t flags) {
    sinew_texture_builder* builder =
        Begin(width, height, TextureEncoding::Ripple, flags, GetRippleRawLayout(flags & RippleEncodeAlpha));
    if (builder) builder->rippleCompression = compression;
    return builder;
}

void SetTextureBuilderResizeFilters(sinew_texture_builder& builder, PixelFilter upsampling, PixelFilter downsampling) {
    if (upsampling != downsampling) {
        LogWarning(LogOrigin::NotImplemented,
                   "Image scaler does not currently support different filters for upsampling and downsampling");
    }
    builder.filter = downsampling;
}

void EncodeTextureImage(sinew_texture_builder& builder, const SourcePixels& source, int32_t mipLevelCount) {
    // The sizes first, from the level sizes alone, so that an image that memory cannot hold is not begun.
    const size_t levelCount = std::max(mipLevelCount, 0);
    Vector<int64_t> estimates;
    if (!Fallibly([&] { estimates.resize(levelCount); })) return;
    for (int32_t index = 0; index < mipLevelCount; ++index) {
        estimates[index] = EstimateLevelBytes(builder, GetMIPLevelSize(builder.texture.Width, index),
                                              GetMIPLevelSize(builder.texture.Height, index));
    }

    // An image that memory refuses is not appended, and does not decide a best-match format either.
    const size_t imageCount = builder.images.size();
    const int32_t subFormat = builder.texture.SubFormat;
    if (!Fallibly([&] { EncodeLevels(builder, source, estimates, builder.images.emplace_back(levelCount)); })) {
        builder.images.erase(builder.images.begin() + imageCount, builder.images.end());
        builder.texture.SubFormat = subFormat;
    }
}

int32_t GetResultingTextureSize(const sinew_texture_builder& builder) {
    Plan plan(builder);
    return NarrowSize(static_cast<int64_t>(EndAggregateSize_(plan.aggr)), "EndAggregateSize_(Allocator)",
                      "ResultingSize");
}

sinew_texture* EndTextureBuilder(sinew_texture_builder* builder) {
    const int32_t size = builder ? GetResultingTextureSize(*builder) : 0;
    return EndTextureBuilderInPlace(builder, size > 0 ? Allocate(size) : nullptr);
}

sinew_texture* EndTextureBuilderInPlace(sinew_texture_builder* builder, void* memory) {
    const Owned<sinew_texture_builder> spent(builder);
    if (!builder || !memory) return nullptr;

    Plan plan(*builder);
    if (!EndAggrPlacement(plan.aggr, memory)) return nullptr;

    *plan.texture = builder->texture;
    plan.texture->Layout = builder->resultingLayout;
    plan.texture->Images = {static_cast<int32_t>(builder->images.size()), plan.images};
    for (const Vector<Level>& image : builder->images) {
        *plan.images++ = {{static_cast<int32_t>(image.size()), plan.levels}};
        for (const auto& [stride, bytes] : image) {
            *plan.levels++ = {stride, {static_cast<int32_t>(bytes.size()), plan.bytes}};
            plan.bytes = std::copy(bytes.begin(), bytes.end(), plan.bytes);
        }
    }
    return plan.texture;
}

}  // namespace sinew
