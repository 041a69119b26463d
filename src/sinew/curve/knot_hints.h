#pragma once

/// Where each thread last found the span of a few hundred curves, so that a curve played forwards finds its next
/// span without a search. A hint is checked against the knots before it is used, and searched past when wrong, so it
/// never changes an answer; it only saves the search. Each thread has its own table: nothing is shared.
///
/// The table is a set of a few ways for each of its buckets, and a curve keeps its own way until newer curves of its
/// bucket push it out, so two curves take turns with one hint only when more than `kWays` in use fall in one bucket.

#include <cstdint>

#include "sinew/curve/knot_search.h"

namespace sinew {

class KnotHints {
public:
    static constexpr int kWays = 4;

    /// What FindKnotIn gives. `curve` names the curve; any address unique to it will do.
    template <class Knot>
    [[gnu::always_inline]] static int32_t Find(const void* curve, int32_t count, const Knot* knots, Knot t) {
        if (count <= 1) return 0;
        Bucket& bucket = buckets[BucketOf(curve)];
        int way = 0;
        while (way < kWays && bucket.curves[way] != curve) ++way;
        if (way == kWays) return bucket.Admit(curve, FindKnotIn(count, knots, t));

        // The same span, or, played forwards, the next one.
        int32_t& index = bucket.indices[way];
        if (KnotIndexHolds(index, count, knots, t)) return index;
        if (KnotIndexHolds(index + 1, count, knots, t)) return ++index;
        return index = FindKnotIn(count, knots, t);
    }

private:
    static constexpr int kBucketBits = 7;

    /// Thread-local tables start zeroed, so empty ways name no curve.
    struct alignas(64) Bucket {
        const void* curves[kWays];
        int32_t indices[kWays];

        /// The newcomer takes the first way, and the curve that came longest ago leaves.
        int32_t Admit(const void* curve, int32_t index) {
            for (int way = kWays - 1; way > 0; --way) {
                curves[way] = curves[way - 1];
                indices[way] = indices[way - 1];
            }
            curves[0] = curve;
            return indices[0] = index;
        }
    };

    /// The top bits of the address times an odd constant, which scatters the evenly spaced records of one block.
    static uint64_t BucketOf(const void* curve) {
        return (reinterpret_cast<uint64_t>(curve) * 0x9E3779B97F4A7C15u) >> (64 - kBucketBits);
    }

    static inline thread_local Bucket buckets[1 << kBucketBits];
};

}  // namespace sinew
