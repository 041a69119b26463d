#pragma once

#include <array>
#include <span>

#include "sinew/core/memory.h"
#include "sinew/texture/pixel_layout.h"

namespace sinew {

enum PixelFilter : int32_t { CubicFilter, LinearFilter, BoxFilter };

/// Reads the pixel at an index of a row, as a word whose four bytes lie in the order that they have in memory.
using PixelFetch = uint32_t (*)(const uint8_t* row, int32_t index);

/// The index-th 32-bit word of a row.
uint32_t GetPixel32(const uint8_t* row, int32_t index);

float CubicFilterWeight(float x);
float LinearFilterWeight(float x);
float BoxFilterWeight(float x);

/// Rescales images of four bytes a pixel from one size to another, filtering each byte by itself. The first and last
/// pixels of both images line up, and beyond its edges the source is mirrored. The scaler owns its tables and a scratch
/// column; it does not allocate once made.
class ImageScaler {
public:
    /// The filter is a valid one, and no size is 0. Null, with nothing left allocated, when memory is refused.
    static ImageScaler* CreateImageScaler(PixelFilter filter, int32_t destWidth, int32_t destHeight,
                                          int32_t sourceWidth, int32_t sourceHeight);

    void ResampleImage(const DestPixels& dest, const SourcePixels& source, PixelFetch fetch) const;

private:
    struct Contributor {
        float weight;
        int32_t source;
    };

    /// For each destination sample along one axis, the source samples that it is the sum of: `counts[i]` of them,
    /// from entry i x `room` of `contributors`.
    struct Axis {
        int32_t room = 0;
        Owned<int32_t[]> counts;
        Owned<Contributor[]> contributors;

        std::span<const Contributor> Of(int32_t i) const {
            return {&contributors[size_t(i) * room], size_t(counts[i])};
        }
    };

    static bool BuildFilterContributors(PixelFilter filter, int32_t destSize, int32_t sourceSize, Axis& axis);

    Axis columns, rows;
    Owned<std::array<float, 4>[]> column;  // One entry per source row.
};

void FreeImageScaler(ImageScaler* scaler);

/// An unknown filter is reported, and nothing is written.
void ScaleImage(PixelFilter filter, const SourcePixels& source, const DestPixels& dest);

/// ScaleImage, saying whether the scaling could be done: false only when memory refused the scaler, which leaves the
/// destination as it was.
bool TryScaleImage(PixelFilter filter, const SourcePixels& source, const DestPixels& dest);

}  // namespace sinew
