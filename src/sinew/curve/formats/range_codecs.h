#pragma once

/// The formats whose controls are multiples of a scale from an offset.

#include "sinew/curve/curve_data.h"
#include "sinew/curve/formats/line_fit.h"
#include "sinew/curve/formats/packed_knots.h"
#include "sinew/curve/formats/swizzle.h"
#include "sinew/math/vector.h"

namespace sinew {

/// In a 3x3 matrix, one diagonal element lies this far after another.
inline constexpr int32_t kDiagonalStride = 4;

/// DaK16uC16u and DaK8uC8u.
template <class Stored>
struct AnyRangeCodec : PackedKnots<AnyRangeCodec<Stored>, QuantizedCurveData<Stored>, Stored> {
    using Codec = AnyRangeCodec;
    using Record = QuantizedCurveData<Stored>;
    static constexpr int32_t kDimension = 0;

    static int32_t Dimension(const Record& data) { return data.ControlScaleOffsets.Count / 2; }
    static int32_t StoredPerControl(const Record& data) { return Dimension(data); }

    static Record Shape(int32_t knotCount, int32_t dimension) {
        return {.ControlScaleOffsets = {2 * dimension}, .KnotsControls = {knotCount * (dimension + 1)}};
    }

    static void DecodeControls(const Record& data, int32_t first, int32_t count, float* controls, const float*) {
        const int32_t dimension = Dimension(data);
        const Stored* stored = Codec::StoredControl(data, first);
        for (int32_t i = 0; i < count; ++i) {
            for (int32_t j = 0; j < dimension; ++j) {
                *controls++ = static_cast<float>(*stored++) * data.ControlScaleOffsets[j] +
                              data.ControlScaleOffsets[dimension + j];
            }
        }
    }

    static void Store(Record& data, int32_t knotCount, int32_t dimension, const float* knots, const float* controls) {
        Codec::StoreKnots(data, knotCount, knots);
        for (int32_t j = 0; j < dimension && knotCount > 0; ++j) {
            QuantizeComponent(knotCount, controls + j, dimension, Codec::StoredControl(data, 0) + j, dimension,
                              data.ControlScaleOffsets[j], data.ControlScaleOffsets[dimension + j]);
        }
    }

    static void Remap(Record& data, const Swizzle& swizzle) {
        const int32_t dimension = Dimension(data);
        swizzle.ApplyToRanges(dimension, data.ControlScaleOffsets.data(), data.ControlScaleOffsets.data() + dimension);
        swizzle.Permute(dimension, Codec::KnotCount(data), Codec::StoredControl(data, 0));
    }
};

/// Three values for each control: a vector (D3), or the diagonal of a matrix (D9I3).
template <class Stored, int32_t FixedDimension>
struct TripleCodec : PackedKnots<TripleCodec<Stored, FixedDimension>, TripleCurveData<Stored>, Stored> {
    using Codec = TripleCodec;
    using Record = TripleCurveData<Stored>;
    static constexpr int32_t kDimension = FixedDimension;
    static constexpr int32_t kStoredPerControl = 3;
    static constexpr int32_t kStride = kDimension == 9 ? kDiagonalStride : 1;

    static void DecodeControls(const Record& data, int32_t first, int32_t count, float* controls, const float*) {
        if constexpr (kStride > 1) std::fill_n(controls, count * kDimension, 0.0f);
        const Stored* stored = Codec::StoredControl(data, first);
        for (int32_t i = 0; i < count; ++i, controls += kDimension) {
            for (int j = 0; j < 3; ++j)
                controls[j * kStride] = static_cast<float>(*stored++) * data.ControlScales[j] + data.ControlOffsets[j];
        }
    }

    static void Store(Record& data, int32_t knotCount, int32_t dimension, const float* knots, const float* controls) {
        Codec::StoreKnots(data, knotCount, knots);
        for (int j = 0; j < 3 && knotCount > 0; ++j) {
            QuantizeComponent(knotCount, controls + j * kStride, dimension, Codec::StoredControl(data, 0) + j, 3,
                              data.ControlScales[j], data.ControlOffsets[j]);
        }
    }

    static void Remap(Record& data, const Swizzle& whole) {
        float scales[3], offsets[3];
        int32_t order[3];
        for (int j = 0; j < 3; ++j) {
            scales[j] = whole.scales[j * kStride];
            offsets[j] = whole.offsets[j * kStride];
            order[j] = whole.order[j * kStride] / kStride;
        }
        const Swizzle swizzle = {scales, offsets, order};
        swizzle.ApplyToRanges(3, data.ControlScales, data.ControlOffsets);
        swizzle.Permute(3, Codec::KnotCount(data), Codec::StoredControl(data, 0));
    }
};

/// D9I1: a multiple of the identity matrix.
template <class Stored>
struct UniformScaleCodec : PackedKnots<UniformScaleCodec<Stored>, UniformScaleCurveData<Stored>, Stored> {
    using Codec = UniformScaleCodec;
    using Record = UniformScaleCurveData<Stored>;
    static constexpr int32_t kDimension = 9;
    static constexpr int32_t kStoredPerControl = 1;

    static void DecodeControls(const Record& data, int32_t first, int32_t count, float* controls, const float*) {
        const Stored* stored = Codec::StoredControl(data, first);
        for (int32_t i = 0; i < count; ++i) {
            const float scale = static_cast<float>(stored[i]) * data.ControlScale + data.ControlOffset;
            for (int j = 0; j < kDimension; ++j) *controls++ = j % kDiagonalStride == 0 ? scale : 0.0f;
        }
    }

    static void Store(Record& data, int32_t knotCount, int32_t dimension, const float* knots, const float* controls) {
        Codec::StoreKnots(data, knotCount, knots);
        QuantizeComponent(knotCount, controls, dimension, Codec::StoredControl(data, 0), 1, data.ControlScale,
                          data.ControlOffset);
    }

    static void Remap(Record& data, const Swizzle& swizzle) {
        data.ControlScale *= swizzle.scales[0];
        data.ControlOffset = data.ControlOffset * swizzle.scales[0] + swizzle.offsets[0];
    }
};

/// D3I1: how far along one line each control lies.
template <class Stored>
struct LineCodec : PackedKnots<LineCodec<Stored>, TripleCurveData<Stored>, Stored> {
    using Codec = LineCodec;
    using Record = TripleCurveData<Stored>;
    static constexpr int32_t kDimension = 3;
    static constexpr int32_t kStoredPerControl = 1;

    static void DecodeControls(const Record& data, int32_t first, int32_t count, float* controls, const float*) {
        const Stored* stored = Codec::StoredControl(data, first);
        for (int32_t i = 0; i < count; ++i) {
            for (int j = 0; j < 3; ++j)
                *controls++ = data.ControlScales[j] * static_cast<float>(stored[i]) + data.ControlOffsets[j];
        }
    }

    static void Store(Record& data, int32_t knotCount, int32_t, const float* knots, const float* controls) {
        Codec::StoreKnots(data, knotCount, knots);
        if (knotCount == 0) return;

        FitPointsToLine(knotCount, controls, data.ControlOffsets, data.ControlScales, true);
        const float lengthSquared = VectorInnerProduct3(data.ControlScales, data.ControlScales);
        Stored* stored = Codec::StoredControl(data, 0);
        for (int32_t i = 0; i < knotCount; ++i) {
            float fromStart[3];
            VectorSubtract3(fromStart, controls + 3 * i, data.ControlOffsets);
            const float along =
                lengthSquared > 0 ? VectorInnerProduct3(fromStart, data.ControlScales) / lengthSquared : 0.0f;
            if constexpr (std::is_floating_point_v<Stored>) {
                stored[i] = along;
            } else {
                stored[i] = Quantize<Stored>(along * kLargestStored<Stored>);
            }
        }
        if constexpr (!std::is_floating_point_v<Stored>) {
            for (float& scale : data.ControlScales) scale /= kLargestStored<Stored>;
        }
    }

    static void Remap(Record& data, const Swizzle& swizzle) {
        swizzle.ApplyToRanges(3, data.ControlScales, data.ControlOffsets);
    }
};

}  // namespace sinew
