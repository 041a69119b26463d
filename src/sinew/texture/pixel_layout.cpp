#include "sinew/texture/pixel_layout.h"

#include <algorithm>
#include <cstring>

namespace sinew {
namespace {

/// The bits from `start` up to, but without, `end`.
constexpr uint64_t BuildBitMask(int32_t end, int32_t start) {
    return (uint64_t{1} << end) - (uint64_t{1} << start);
}

constexpr uint64_t ShiftSigned(uint64_t value, int32_t count) {
    return count >= 0 ? value << count : value >> -count;
}

/// Takes the top of a component in one layout to its top in another.
struct ComponentMove {
    int32_t shift;
    uint64_t mask;
};

uint64_t PackComponents(uint64_t pixel, const ComponentMove (&moves)[4]) {
    uint64_t packed = 0;
    for (const ComponentMove& move : moves) packed += ShiftSigned(pixel, move.shift) & move.mask;
    return packed;
}

}  // namespace

bool PixelLayoutsAreEqual(const sinew_pixel_layout& a, const sinew_pixel_layout& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool PixelLayoutIsValid(const sinew_pixel_layout& layout) {
    for (int c = 0; c < 4; ++c) {
        const int64_t shift = layout.ShiftForComponent[c], bits = layout.BitsForComponent[c];
        if (shift < 0 || bits < 0 || shift + bits > 32) return false;
    }
    return layout.BytesPerPixel >= 1 && layout.BytesPerPixel <= 4;
}

void ConvertPixelFormat(const sinew_pixel_layout& sourceLayout, const SourcePixels& source,
                        const sinew_pixel_layout& destLayout, const DestPixels& dest) {
    ComponentMove moves[4];
    for (int c = 0; c < 4; ++c) {
        const int32_t sourceTop = sourceLayout.ShiftForComponent[c] + sourceLayout.BitsForComponent[c];
        const int32_t destTop = destLayout.ShiftForComponent[c] + destLayout.BitsForComponent[c];
        const int32_t kept = std::min(sourceLayout.BitsForComponent[c], destLayout.BitsForComponent[c]);
        moves[c] = {destTop - sourceTop, BuildBitMask(destTop, destTop - kept)};
    }

    for (int32_t y = 0; y < source.height; ++y) {
        const uint8_t* from = source.Row(y);
        uint8_t* to = dest.Row(y);
        for (int32_t x = 0; x < source.width; ++x) {
            uint64_t pixel = 0;
            for (int i = 0; i < sourceLayout.BytesPerPixel; ++i) pixel |= uint64_t{*from++} << 8 * i;
            pixel = PackComponents(pixel, moves);
            for (int i = 0; i < destLayout.BytesPerPixel; ++i) *to++ = static_cast<uint8_t>(pixel >> 8 * i);
        }
    }
}

}  // namespace sinew
