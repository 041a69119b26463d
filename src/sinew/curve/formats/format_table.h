#pragma once

#include <cstdint>

#include "sinew/curve/curve_builder.h"
#include "sinew/curve/curve_data.h"

namespace sinew {

/// What one curve format does, over its untyped record. The rows are generated from the codecs in this folder.
struct CurveFormatOps {
    int32_t FixedDimension;  // 0 where the format takes any.

    int32_t (*Dimension)(const void* data);
    int32_t (*KnotCount)(const void* data);
    bool (*CountsAreSound)(const void* data);
    int32_t (*FindKnot)(const void* data, float t);
    /// The same knot as FindKnot: no format searches any faster from a hint.
    int32_t (*FindCloseKnot)(const void* data, float t, int32_t hint);
    void (*ExtractKnotValues)(const void* data, int32_t first, int32_t count, float* knots, float* controls,
                              const float* identity);

    /// Search, decoding and blending in one unrolled routine. False, with nothing written, when the window touches an
    /// end of the curve or the curve is not one that it handles; otherwise the same value as the general way gives.
    bool (*SampleInterior)(const void* data, float t, bool normalize, float* result);
    /// The same in plain scalar code, which any faster routine above must match to the bit.
    bool (*SampleInteriorPlain)(const void* data, float t, bool normalize, float* result);

    void (*SetAllKnotValues)(void* data, int32_t knotCount, int32_t dimension, const float* knots,
                             const float* controls);
    /// Records the format's record and its arrays, shaped like the builder's source curve when it has one and else by
    /// its counts; once the plan is placed, `record` is the record, with every array in place and counted.
    void (*AggregateData)(AggrAllocator& aggr, const CurveBuilder& builder, void*& record);
    /// Copies every value of `source` into `destination`, a record of the same format and shape.
    void (*CopyData)(void* destination, const void* source);
    void (*ScaleOffsetSwizzle)(void* data, const float* scales, const float* offsets, const int32_t* swizzle);
};

/// In the order of CurveFormat.
extern const CurveFormatOps kCurveFormats[kCurveFormatCount];

inline const CurveFormatOps& GetCurveFormatOps(const sinew_curve2& curve) {
    const auto* header = static_cast<const CurveDataHeader*>(curve.CurveData.Object.Get());
    return kCurveFormats[static_cast<int32_t>(header->Format)];
}

}  // namespace sinew
