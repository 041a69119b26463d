#pragma once

#include <atomic>
#include <cstdint>

namespace orvandel {

/// The engine's one random source. A seed gives the same sequence on every machine; any thread may draw from it.
class RandomGenerator {
public:
    static constexpr int kMax = 32767;

    static void Seed(std::uint32_t seed) { counter = seed; }

    /// 0 to `kMax`.
    static int Next();

    /// In [0, count); 0 for a count below 1.
    static int NextInt(int count) { return count < 1 ? 0 : Next() % count; }

    /// In [min, max); an empty range gives `min`.
    static int NextIntRange(int min, int max);

    /// In [0, 1).
    static float NextFloat01() { return static_cast<float>(Next()) / 32768.0f; }

    /// About -1 to 1.
    static float NextFloatSigned() { return static_cast<float>(Next() - 16383) / 16384.5f; }

private:
    static inline std::atomic<std::uint64_t> counter = 1;
};

}  // namespace orvandel
