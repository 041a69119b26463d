#pragma once

/// The common pixel layouts, and conversion between any two.

#include <array>
#include <cstddef>

#include "sinew/texture/texture.h"

namespace sinew {

/// A rectangle of pixels that belongs to the caller. `Byte` is const for one that is only read.
template <class Byte>
struct PixelRect {
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;  // In bytes.
    Byte* pixels = nullptr;

    Byte* Row(int32_t y) const { return pixels + ptrdiff_t{y} * stride; }
    operator PixelRect<const Byte>() const { return {width, height, stride, pixels}; }
};

using SourcePixels = PixelRect<const uint8_t>;
using DestPixels = PixelRect<uint8_t>;

enum PixelComponent { RedComponent, GreenComponent, BlueComponent, AlphaComponent };

/// Places the components from the least significant bit upward. `bits` goes by component, not by place.
constexpr sinew_pixel_layout BuildPixelLayout(std::array<int32_t, 4> bits, std::array<PixelComponent, 4> order) {
    sinew_pixel_layout layout{};
    int32_t used = 0;
    for (const PixelComponent component : order) {
        layout.ShiftForComponent[component] = bits[component] > 0 ? used : 0;
        layout.BitsForComponent[component] = bits[component];
        used += bits[component];
    }
    layout.BytesPerPixel = (used + 7) / 8;
    return layout;
}

constexpr sinew_pixel_layout BuildRGBAPixelLayout(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    return BuildPixelLayout({red, green, blue, alpha}, {RedComponent, GreenComponent, BlueComponent, AlphaComponent});
}

constexpr sinew_pixel_layout BuildBGRAPixelLayout(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    return BuildPixelLayout({red, green, blue, alpha}, {BlueComponent, GreenComponent, RedComponent, AlphaComponent});
}

inline constexpr sinew_pixel_layout RGB555PixelFormat = BuildRGBAPixelLayout(5, 5, 5, 0);
inline constexpr sinew_pixel_layout RGB565PixelFormat = BuildRGBAPixelLayout(5, 6, 5, 0);
inline constexpr sinew_pixel_layout RGBA5551PixelFormat = BuildRGBAPixelLayout(5, 5, 5, 1);
inline constexpr sinew_pixel_layout RGBA4444PixelFormat = BuildRGBAPixelLayout(4, 4, 4, 4);
inline constexpr sinew_pixel_layout RGB888PixelFormat = BuildRGBAPixelLayout(8, 8, 8, 0);
inline constexpr sinew_pixel_layout RGBA8888PixelFormat = BuildRGBAPixelLayout(8, 8, 8, 8);
inline constexpr sinew_pixel_layout ARGB8888PixelFormat =
    BuildPixelLayout({8, 8, 8, 8}, {AlphaComponent, RedComponent, GreenComponent, BlueComponent});
inline constexpr sinew_pixel_layout BGR555PixelFormat = BuildBGRAPixelLayout(5, 5, 5, 0);
inline constexpr sinew_pixel_layout BGR565PixelFormat = BuildBGRAPixelLayout(5, 6, 5, 0);
inline constexpr sinew_pixel_layout BGRA5551PixelFormat = BuildBGRAPixelLayout(5, 5, 5, 1);
inline constexpr sinew_pixel_layout BGRA4444PixelFormat = BuildBGRAPixelLayout(4, 4, 4, 4);
inline constexpr sinew_pixel_layout BGR888PixelFormat = BuildBGRAPixelLayout(8, 8, 8, 0);
inline constexpr sinew_pixel_layout BGRA8888PixelFormat = BuildBGRAPixelLayout(8, 8, 8, 8);

inline constexpr const sinew_pixel_layout* kPredefinedPixelLayouts[] = {
    &RGB555PixelFormat,   &RGB565PixelFormat,   &RGBA5551PixelFormat, &RGBA4444PixelFormat, &RGB888PixelFormat,
    &RGBA8888PixelFormat, &ARGB8888PixelFormat, &BGR555PixelFormat,   &BGR565PixelFormat,   &BGRA5551PixelFormat,
    &BGRA4444PixelFormat, &BGR888PixelFormat,   &BGRA8888PixelFormat,
};

bool PixelLayoutsAreEqual(const sinew_pixel_layout& a, const sinew_pixel_layout& b);

constexpr bool PixelLayoutHasAlpha(const sinew_pixel_layout& layout) {
    return layout.BitsForComponent[AlphaComponent] != 0;
}

/// One to four bytes, with every component inside 32 bits.
bool PixelLayoutIsValid(const sinew_pixel_layout& layout);

/// Converts as many pixels as the source has, between two valid layouts. A component keeps its top bits; widening
/// adds zeros, and one that the source lacks, alpha included, comes out as 0.
void ConvertPixelFormat(const sinew_pixel_layout& sourceLayout, const SourcePixels& source,
                        const sinew_pixel_layout& destLayout, const DestPixels& dest);

}  // namespace sinew
