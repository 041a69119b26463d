#pragma once

/// Where each thread last found the span of a few hundred curves, so that a curve played forwards finds its next
/// span without a search. A hint is checked against the knots before it is used, and searched past when wrong, so it
/// never changes an answer; it only saves the search. Each thread has its own table: nothing is shared.

#include <cstdint>

#include "sinew/curve/knot_search.h"

namespace sinew {

/// The knot last found in one curve. Thread-local tables start zeroed, so empty slots name no curve.
struct KnotHint {
    const void* curve;
    int32_t index;
};

class KnotHints {
public:
    /// What FindKnotIn gives. `curve` names the curve; any address unique to it will do.
    template <class Knot>
    static int32_t Find(const void* curve, int32_t count, const Knot* knots, Knot t) {
        if (count <= 1) return 0;
        KnotHint& entry = entries[Slot(curve)];
        if (entry.curve == curve) {
            // The same span, or, played forwards, the next one.
            if (Holds(entry.index, count, knots, t)) return entry.index;
            if (Holds(entry.index + 1, count, knots, t)) return ++entry.index;
        }
        entry = {curve, FindKnotIn(count, knots, t)};
        return entry.index;
    }

private:
    static constexpr int kSlotBits = 9;

    /// The top bits of the address times an odd constant, which scatters the evenly spaced records of one block.
    static uint64_t Slot(const void* curve) {
        return (reinterpret_cast<uint64_t>(curve) * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits);
    }

    /// Whether `index` is the first knot after `t` among all but the last, or the last when none is.
    template <class Knot>
    static bool Holds(int32_t index, int32_t count, const Knot* knots, Knot t) {
        if (index < 0 || index >= count) return false;
        return (index == 0 || knots[index - 1] <= t) && (index == count - 1 || t < knots[index]);
    }

    static inline thread_local KnotHint entries[1 << kSlotBits];
};

}  // namespace sinew
