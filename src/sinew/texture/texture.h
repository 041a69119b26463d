#pragma once

/// The stored form of a texture. Its arrays belong to whatever holds the texture: a loaded file or a builder's block.

#include <cstdint>

#include "sinew/types/type_table.h"

namespace sinew {

/// Where red, green, blue and alpha lie in a pixel read as a little-endian integer. An absent one has no bits.
struct sinew_pixel_layout {
    int32_t BytesPerPixel;
    int32_t ShiftForComponent[4];
    int32_t BitsForComponent[4];
};

inline constexpr TypeDefinition PixelLayoutType[] = {
    member::Int32("BytesPerPixel"),
    member::Int32("ShiftForComponent", 4),
    member::Int32("BitsForComponent", 4),
    member::End(),
};
static_assert(Describes<sinew_pixel_layout>(PixelLayoutType));

struct sinew_texture_mip_level {
    int32_t Stride;  // Bytes from one row to the next, in the raw encoding.
    Array<uint8_t> PixelBytes;
};

inline constexpr TypeDefinition TextureMIPLevelType[] = {
    member::Int32("Stride"),
    member::Array("PixelBytes", UInt8Type),
    member::End(),
};
static_assert(Describes<sinew_texture_mip_level>(TextureMIPLevelType));

/// Each level is half the size of the one before, down to one pixel.
struct sinew_texture_image {
    Array<sinew_texture_mip_level> MIPLevels;
};

inline constexpr TypeDefinition TextureImageType[] = {
    member::Array("MIPLevels", TextureMIPLevelType),
    member::End(),
};
static_assert(Describes<sinew_texture_image>(TextureImageType));

enum class TextureKind : int32_t { ColorMap, CubeMap };
enum class TextureEncoding : int32_t { User, Raw, S3TC, Ripple };

struct sinew_texture {
    StringPtr FromFileName;
    TextureKind TextureType;
    int32_t Width;
    int32_t Height;
    TextureEncoding Encoding;
    int32_t SubFormat;          // The S3TC sub-format, or the Ripple flags.
    sinew_pixel_layout Layout;  // Of raw pixels, and of what Ripple decodes.
    Array<sinew_texture_image> Images;
    Variant ExtendedData;
};

inline constexpr TypeDefinition TextureType[] = {
    member::String("FromFileName"),
    member::Int32("TextureType"),
    member::Int32("Width"),
    member::Int32("Height"),
    member::Int32("Encoding"),
    member::Int32("SubFormat"),
    member::Inline("Layout", PixelLayoutType),
    member::Array("Images", TextureImageType),
    member::Variant("ExtendedData"),
    member::End(),
};
static_assert(Describes<sinew_texture>(TextureType));

}  // namespace sinew
