#pragma once

#include <cstdint>

namespace sinew {

/// The index of the first knot strictly after `t`, or of the last knot when none is; 0 without knots.
/// Every stored curve relies on this: the span that ends at knot i is governed by index i.
template <class Knot>
inline int32_t FindKnotIn(int32_t count, const Knot* knots, Knot t) {
    // The last knot is the answer whatever its time, so it never has to be looked at.
    int32_t candidates = count - 1;
    if (candidates <= 0) return 0;

    // The trip count depends on `count` alone and the step is a conditional move, so nothing here mispredicts.
    const Knot* first = knots;
    while (candidates > 1) {
        const int32_t half = candidates / 2;
        first += first[half] <= t ? half : 0;
        candidates -= half;
    }
    return static_cast<int32_t>(first - knots) + (*first <= t ? 1 : 0);
}

/// Whether `index` is what FindKnotIn gives for `t`: the first knot after `t` among all but the last, or the last when
/// none is. So a remembered index can be checked rather than searched for again.
template <class Knot>
inline bool KnotIndexHolds(int32_t index, int32_t count, const Knot* knots, Knot t) {
    if (index < 0 || index >= count) return false;
    return (index == 0 || knots[index - 1] <= t) && (index == count - 1 || t < knots[index]);
}

inline int32_t FindKnotReal32(int32_t count, const float* knots, float t) {
    return FindKnotIn(count, knots, t);
}
inline int32_t FindKnotUInt16(int32_t count, const uint16_t* knots, uint16_t t) {
    return FindKnotIn(count, knots, t);
}
inline int32_t FindKnotUInt8(int32_t count, const uint8_t* knots, uint8_t t) {
    return FindKnotIn(count, knots, t);
}

// The "close" searches take the previous answer as a hint, which never changes the result.
inline int32_t FindCloseKnotReal32(int32_t count, const float* knots, float t, int32_t /*hint*/) {
    return FindKnotIn(count, knots, t);
}
inline int32_t FindCloseKnotUInt16(int32_t count, const uint16_t* knots, uint16_t t, int32_t /*hint*/) {
    return FindKnotIn(count, knots, t);
}
inline int32_t FindCloseKnotUInt8(int32_t count, const uint8_t* knots, uint8_t t, int32_t /*hint*/) {
    return FindKnotIn(count, knots, t);
}

}  // namespace sinew
