#pragma once

/// What the S3TC encoders and decoders share. A block, or either half of one with alpha, is a little-endian 64-bit
/// word.

#include <algorithm>
#include <array>
#include <cstdint>

namespace sinew::s3tc {

inline constexpr int kSide = 4;
inline constexpr int kPixels = kSide * kSide;
inline constexpr int kWordBytes = 8;

/// Red, green and blue, in 5:6:5 steps or in bytes.
using Rgb = std::array<int, 3>;

constexpr int Pack565(const Rgb& color) {
    return color[0] << 11 | color[1] << 5 | color[2];
}

constexpr Rgb Unpack565(uint64_t bits) {
    return {static_cast<int>(bits >> 11 & 31), static_cast<int>(bits >> 5 & 63), static_cast<int>(bits & 31)};
}

/// The weighted mean, rounded down after `bias` is added to the sum.
constexpr Rgb Mix(const Rgb& a, int weightA, const Rgb& b, int weightB, int bias = 0) {
    Rgb mixed{};
    for (size_t c = 0; c < mixed.size(); ++c) mixed[c] = (weightA * a[c] + weightB * b[c] + bias) / (weightA + weightB);
    return mixed;
}

/// With falling endpoints, six steps between them; otherwise four, and then 0 and 255.
constexpr std::array<int, 8> MakeAlphaPalette(int a0, int a1) {
    std::array<int, 8> palette{a0, a1, 0, 0, 0, 0, 0, 255};
    const int parts = a0 > a1 ? 7 : 5;
    for (int i = 1; i < parts; ++i) palette[i + 1] = ((parts - i) * a0 + i * a1) / parts;
    return palette;
}

/// Calls `visit(left, top)` for each block of an image, in the order in which they are stored.
template <class Visit>
void ForEachBlock(int32_t width, int32_t height, Visit visit) {
    if (width < 1 || height < 1) return;
    for (int32_t row = 0; row < std::max(height / kSide, 1); ++row) {
        for (int32_t column = 0; column < std::max(width / kSide, 1); ++column) visit(column * kSide, row * kSide);
    }
}

}  // namespace sinew::s3tc
