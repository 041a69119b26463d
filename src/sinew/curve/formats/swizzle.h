#pragma once

#include <algorithm>
#include <cstdint>

#include "sinew/core/memory.h"

namespace sinew {

/// Component j becomes (component order[j]) * scales[j] + offsets[j].
struct Swizzle {
    const float* scales;
    const float* offsets;
    const int32_t* order;

    /// Reorders the components of `count` consecutive items.
    template <class T>
    void Permute(int32_t dimension, int32_t count, T* items) const {
        Vector<T> old(dimension);
        for (int32_t i = 0; i < count; ++i, items += dimension) {
            std::copy_n(items, dimension, old.begin());
            for (int32_t j = 0; j < dimension; ++j) items[j] = old[order[j]];
        }
    }

    void ApplyToValues(int32_t dimension, int32_t count, float* values) const {
        Permute(dimension, count, values);
        for (int32_t i = 0; i < count; ++i, values += dimension) {
            for (int32_t j = 0; j < dimension; ++j) values[j] = values[j] * scales[j] + offsets[j];
        }
    }

    /// The same for values that are stored as multiples of a scale from an offset.
    void ApplyToRanges(int32_t dimension, float* rangeScales, float* rangeOffsets) const {
        Permute(dimension, 1, rangeScales);
        for (int32_t j = 0; j < dimension; ++j) rangeScales[j] *= scales[j];
        ApplyToValues(dimension, 1, rangeOffsets);
    }
};

}  // namespace sinew
