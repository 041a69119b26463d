#pragma once

/// The formats that keep their controls as floats. A codec is a set of static functions over one kind of record, from
/// which format_table.cpp makes a row. `Shape` gives a record with the counts that a curve needs and no arrays yet.

#include <algorithm>
#include <iterator>

#include "sinew/curve/curve_data.h"
#include "sinew/curve/formats/swizzle.h"
#include "sinew/curve/knot_search.h"

namespace sinew {

template <class Codec, class Data>
struct FloatControls {
    using Record = Data;
    static constexpr int32_t kDimension = 0;

    static void DecodeControls(const Record& data, int32_t first, int32_t count, float* controls, const float*) {
        const int32_t dimension = Codec::Dimension(data);
        std::copy_n(data.Controls.data() + first * dimension, count * dimension, controls);
    }

    static void Remap(Record& data, const Swizzle& swizzle) {
        swizzle.ApplyToValues(Codec::Dimension(data), Codec::KnotCount(data), data.Controls.data());
    }
};

struct KeyframeCodec : FloatControls<KeyframeCodec, KeyframeCurveData> {
    static int32_t Dimension(const Record& data) { return data.Dimension; }
    static int32_t KnotCount(const Record& data) {
        return data.Dimension > 0 ? data.Controls.Count / data.Dimension : 0;
    }
    static int32_t FindKnot(const Record&, float) { return 0; }
    static void DecodeKnots(const Record&, int32_t, int32_t, float*) {}

    static Record Shape(int32_t knotCount, int32_t dimension) {
        return {.Dimension = static_cast<int16_t>(dimension), .Controls = {knotCount * dimension}};
    }

    static void Store(Record& data, int32_t knotCount, int32_t dimension, const float*, const float* controls) {
        data.Dimension = static_cast<int16_t>(dimension);
        std::copy_n(controls, knotCount * dimension, data.Controls.data());
    }
};

struct FloatCodec : FloatControls<FloatCodec, FloatCurveData> {
    static int32_t Dimension(const Record& data) {
        return data.Knots.Count > 0 ? data.Controls.Count / data.Knots.Count : 0;
    }
    static int32_t KnotCount(const Record& data) { return data.Knots.Count; }
    static int32_t FindKnot(const Record& data, float t) {
        return FindKnotReal32(data.Knots.Count, data.Knots.data(), t);
    }

    static void DecodeKnots(const Record& data, int32_t first, int32_t count, float* knots) {
        if (!data.Knots.empty()) std::copy_n(data.Knots.data() + first, count, knots);
    }

    static Record Shape(int32_t knotCount, int32_t dimension) {
        return {.Knots = {knotCount}, .Controls = {knotCount * dimension}};
    }

    static void Store(Record& data, int32_t knotCount, int32_t dimension, const float* knots, const float* controls) {
        std::copy_n(knots, knotCount, data.Knots.data());
        std::copy_n(controls, knotCount * dimension, data.Controls.data());
    }
};

struct IdentityCodec {
    using Record = IdentityCurveData;
    static constexpr int32_t kDimension = 0;

    static int32_t Dimension(const Record& data) { return data.Dimension; }
    static int32_t KnotCount(const Record&) { return 0; }
    static int32_t FindKnot(const Record&, float) { return 0; }

    static void DecodeKnots(const Record&, int32_t, int32_t count, float* knots) {
        if (count == 1) knots[0] = 0;
    }

    static void DecodeControls(const Record& data, int32_t, int32_t, float* controls, const float* identity) {
        std::copy_n(identity, data.Dimension, controls);
    }

    static Record Shape(int32_t, int32_t dimension) { return {.Dimension = static_cast<int16_t>(dimension)}; }
    static void Store(Record& data, int32_t, int32_t dimension, const float*, const float*) {
        data.Dimension = static_cast<int16_t>(dimension);
    }
    static void Remap(Record&, const Swizzle&) {}
};

/// One control at time 0, whatever range is asked for.
template <class Data, int32_t FixedDimension>
struct ConstantCodec {
    using Record = Data;
    static constexpr int32_t kDimension = FixedDimension;

    static int32_t Dimension(const Record& data) { return static_cast<int32_t>(std::size(data.Controls)); }
    static int32_t KnotCount(const Record&) { return 1; }
    static int32_t FindKnot(const Record&, float) { return 0; }
    static void DecodeKnots(const Record&, int32_t, int32_t, float* knots) { knots[0] = 0; }

    static void DecodeControls(const Record& data, int32_t, int32_t, float* controls, const float*) {
        std::copy_n(std::data(data.Controls), Dimension(data), controls);
    }

    static Record Shape(int32_t, [[maybe_unused]] int32_t dimension) {
        Record data = {};
        if constexpr (kDimension == 0) data.Controls.Count = dimension;
        return data;
    }

    static void Store(Record& data, int32_t, int32_t, const float*, const float* controls) {
        if (controls) std::copy_n(controls, Dimension(data), std::data(data.Controls));
    }

    static void Remap(Record& data, const Swizzle& swizzle) {
        swizzle.ApplyToValues(Dimension(data), 1, std::data(data.Controls));
    }
};

}  // namespace sinew
