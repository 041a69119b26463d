#include "engine/foundation/random.h"

namespace orvandel {

int RandomGenerator::Next() {
    // Scrambling a counter, rather than feeding the result back, makes a draw one atomic addition.
    constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    std::uint64_t bits = counter.fetch_add(kGoldenRatio, std::memory_order_relaxed) + kGoldenRatio;
    for (int round = 0; round < 2; ++round) bits = (bits ^ bits >> 32) * kGoldenRatio;
    return static_cast<int>(bits >> 49);
}

int RandomGenerator::NextIntRange(int min, int max) {
    const std::int64_t count = std::int64_t{max} - min;
    return count < 1 ? min : min + static_cast<int>(Next() % count);
}

}  // namespace orvandel
