#pragma once

#include <cstdint>

#include "sinew/curve/curve_data.h"

namespace sinew {

/// What one curve format does, over its untyped record. The rows are generated from the codecs in this folder.
struct CurveFormatOps {
    int32_t FixedDimension;  // 0 where the format takes any.

    int32_t (*Dimension)(const void* data);
    int32_t (*KnotCount)(const void* data);
    bool (*CountsAreSound)(const void* data);
    int32_t (*FindKnot)(const void* data, float t);
    void (*ExtractKnotValues)(const void* data, int32_t first, int32_t count, float* knots, float* controls,
                              const float* identity);

    /// Search, decoding and blending in one unrolled routine. False, with nothing written, when the window touches an
    /// end of the curve or the curve is not one that it handles; otherwise the same value as the general way gives.
    bool (*SampleInterior)(const void* data, float t, bool normalize, float* result);
    /// The same in plain scalar code, which any faster routine above must match to the bit.
    bool (*SampleInteriorPlain)(const void* data, float t, bool normalize, float* result);

    /// These two shape the record like `source` when there is one, which LayOut also copies, and else by the counts.
    int32_t (*DataSize)(const void* source, int32_t knotCount, int32_t dimension);
    void (*LayOut)(void* memory, const void* source, int32_t knotCount, int32_t dimension);

    void (*SetAllKnotValues)(void* data, int32_t knotCount, int32_t dimension, const float* knots,
                             const float* controls);
    void (*ScaleOffsetSwizzle)(void* data, const float* scales, const float* offsets, const int32_t* swizzle);
};

/// In the order of CurveFormat.
extern const CurveFormatOps kCurveFormats[kCurveFormatCount];

inline const CurveFormatOps& GetCurveFormatOps(const sinew_curve2& curve) {
    const auto* header = static_cast<const CurveDataHeader*>(curve.CurveData.Object.Get());
    return kCurveFormats[static_cast<int32_t>(header->Format)];
}

}  // namespace sinew
