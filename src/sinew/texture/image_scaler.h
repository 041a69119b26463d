#pragma once

#include "sinew/core/memory.h"
#include "sinew/texture/pixel_layout.h"

namespace sinew {

enum PixelFilter : int32_t { CubicFilter, LinearFilter, BoxFilter };

float CubicFilterWeight(float x);
float LinearFilterWeight(float x);
float BoxFilterWeight(float x);

/// Rescales images of four bytes a pixel from one size to another, filtering each byte by itself. The first and last
/// pixels of both images line up, and beyond its edges the source is mirrored.
class ImageScaler {
public:
    /// The filter is a valid one, and no size is 0.
    ImageScaler(PixelFilter filter, int32_t destWidth, int32_t destHeight, int32_t sourceWidth, int32_t sourceHeight);

    void ResampleImage(const DestPixels& dest, const SourcePixels& source) const;

private:
    struct Contributor {
        float weight;
        int32_t source;
    };

    /// For each destination sample along one axis, the source samples that it is the sum of.
    using Contributors = Vector<Vector<Contributor>>;

    static Contributors BuildFilterContributors(PixelFilter filter, int32_t destSize, int32_t sourceSize);

    Contributors columns, rows;
};

/// An unknown filter is reported, and nothing is written.
void ScaleImage(PixelFilter filter, const SourcePixels& source, const DestPixels& dest);

}  // namespace sinew
