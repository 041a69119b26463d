#pragma once

#include <cstdlib>

#include "sinew/texture/s3tc/block.h"

namespace sinew::s3tc {

/// The pixels of a block: colours cut down to 5:6:5, and alpha in bytes.
struct Texels {
    std::array<Rgb, kPixels> colors;
    std::array<int, kPixels> alphas;
};

struct EncodedWord {
    uint64_t bits = 0;
    int error = 0;
};

EncodedWord EncodeColorBlock(const Texels& texels);

/// Pixels of less than half alpha become transparent, at the price of one of the four colours.
EncodedWord EncodeCutOutBlock(const Texels& texels);

EncodedWord EncodeExplicitAlphaBlock(const Texels& texels);
EncodedWord EncodeInterpolatedAlphaBlock(const Texels& texels);

inline int Distance(int a, int b) {
    return std::abs(a - b);
}

inline int Distance(const Rgb& a, const Rgb& b) {
    return Distance(a[0], b[0]) + Distance(a[1], b[1]) + Distance(a[2], b[2]);
}

/// The first of the palette's entries that are nearest to the value.
template <class Palette, class Value>
size_t NearestIndex(const Palette& palette, const Value& value) {
    size_t nearest = 0;
    for (size_t i = 1; i < palette.size(); ++i) {
        if (Distance(palette[i], value) < Distance(palette[nearest], value)) nearest = i;
    }
    return nearest;
}

/// The different values of a block, in the order in which they appear, and how often each does.
template <class Value>
class Census {
public:
    void Add(const Value& value, int times = 1) {
        const auto place = std::find(values.begin(), values.begin() + count, value) - values.begin();
        if (place == count) values[count++] = value;
        weights[place] += times;
    }

    int Count() const { return count; }
    const Value& operator[](int index) const { return values[index]; }
    int Weight(int index) const { return weights[index]; }

    /// The error of showing the block with this palette. Gives up at `limit`.
    template <class Palette>
    int Error(const Palette& palette, int limit = INT32_MAX) const {
        int error = 0;
        for (int i = 0; i < count && error < limit; ++i) {
            error += weights[i] * Distance(palette[NearestIndex(palette, values[i])], values[i]);
        }
        return error;
    }

private:
    std::array<Value, kPixels> values{};
    std::array<int, kPixels> weights{};
    int count = 0;
};

/// Keeps the first of the palettes offered that shows a block with the least error.
template <class Palette>
struct BestPalette {
    template <class Value>
    void Offer(const Palette& candidate, const Census<Value>& census) {
        if (const int candidateError = census.Error(candidate, error); candidateError < error) {
            *this = {candidate, candidateError};
        }
    }

    Palette palette{};
    int error = INT32_MAX;
};

}  // namespace sinew::s3tc
