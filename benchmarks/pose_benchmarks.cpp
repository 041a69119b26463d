/// Posing the test dancer: a plain loop over raw keys as the yardstick, then the compressed clip as the game plays it.

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "sinew/sinew.h"
#include "test_dancer.h"

namespace bench {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;

/// Times of a dance played forwards at 60 Hz, over and over.
float NextForwardTime(float t) {
    t += kFrameSeconds;
    return t < kClipSeconds ? t : t - kClipSeconds;
}

/// Blends the two keys around `t` and multiplies out to world matrices, sixteen floats a bone with the translation
/// last, as Sinew lays them out.
void PosePlain(const TestDancer& dancer, float t, float* world) {
    const float frame = t * kKeysPerSecond;
    const int first = std::min(static_cast<int>(frame), kKeyCount - 2);
    const float f = frame - static_cast<float>(first);
    const RawKey* a = &dancer.Keys()[size_t{kBoneCount} * first];
    const RawKey* b = a + kBoneCount;
    const int* parents = dancer.Parents().data();

    for (int bone = 0; bone < kBoneCount; ++bone) {
        float p[3], q[4];
        for (int k = 0; k < 3; ++k) p[k] = a[bone].position[k] + f * (b[bone].position[k] - a[bone].position[k]);
        float dot = 0;
        for (int k = 0; k < 4; ++k) dot += a[bone].orientation[k] * b[bone].orientation[k];
        const float towards = dot < 0 ? -f : f;
        float length = 0;
        for (int k = 0; k < 4; ++k) {
            q[k] = (1 - f) * a[bone].orientation[k] + towards * b[bone].orientation[k];
            length += q[k] * q[k];
        }
        const float scale = 1 / std::sqrt(length);
        for (float& value : q) value *= scale;

        const float x = q[0], y = q[1], z = q[2], w = q[3];
        const float local[16] = {1 - 2 * (y * y + z * z),
                                 2 * (x * y + w * z),
                                 2 * (x * z - w * y),
                                 0,
                                 2 * (x * y - w * z),
                                 1 - 2 * (x * x + z * z),
                                 2 * (y * z + w * x),
                                 0,
                                 2 * (x * z + w * y),
                                 2 * (y * z - w * x),
                                 1 - 2 * (x * x + y * y),
                                 0,
                                 p[0],
                                 p[1],
                                 p[2],
                                 1};
        float* out = world + 16 * bone;
        if (parents[bone] < 0) {
            std::copy_n(local, 16, out);
            continue;
        }
        const float* parent = world + 16 * parents[bone];
        // Left rolled at -O2, the product takes a few per cent longer, which would flatter the ratios.
#pragma GCC unroll 4
        for (int column = 0; column < 4; ++column) {
#pragma GCC unroll 4
            for (int row = 0; row < 4; ++row) {
                out[4 * column + row] = parent[row] * local[4 * column] + parent[4 + row] * local[4 * column + 1] +
                                        parent[8 + row] * local[4 * column + 2] +
                                        parent[12 + row] * local[4 * column + 3];
            }
        }
    }
}

/// Whether the plain loop puts every bone where the library does at every key, where the compressed clip is within its
/// tolerances of the raw keys; the message says where not.
std::string PlainDisagreement(const TestDancer& dancer) {
    // The compressor keeps joints within 1.2 mm and each turn within a twentieth of a degree, which a chain of bones
    // adds up; a yardstick computing something else is off by far more.
    constexpr float kMostMetres = 0.002f, kMostRotation = 0.01f;
    std::vector<float> world(16 * kBoneCount);
    Player player;
    for (int key = 0; key < kKeyCount; ++key) {
        const float t = static_cast<float>(key) / kKeysPerSecond;
        PosePlain(dancer, t, world.data());
        const sinew::sinew_world_pose& pose = player.Pose(t);
        for (int bone = 0; bone < kBoneCount; ++bone) {
            const float* expected = pose.World(bone);
            for (int i = 0; i < 16; ++i) {
                const float most = i >= 12 ? kMostMetres : kMostRotation;
                if (std::abs(world[16 * bone + i] - expected[i]) <= most) continue;
                return "the plain pose differs from the library's at key " + std::to_string(key) + ", bone " +
                       std::to_string(bone) + ", element " + std::to_string(i) + ": " +
                       std::to_string(world[16 * bone + i]) + " against " + std::to_string(expected[i]);
            }
        }
    }
    return {};
}

void PosePlainForward(benchmark::State& state) {
    const TestDancer& dancer = GetTestDancer();
    if (const std::string disagreement = PlainDisagreement(dancer); !disagreement.empty()) {
        return state.SkipWithError(disagreement.c_str());
    }
    std::vector<float> world(16 * kBoneCount);
    float t = 0;
    for (auto _ : state) {
        PosePlain(dancer, t, world.data());
        benchmark::DoNotOptimize(world.data());
        benchmark::ClobberMemory();
        t = NextForwardTime(t);
    }
    state.SetItemsProcessed(state.iterations() * kBoneCount);
}

void PoseForward(benchmark::State& state) {
    const TestDancer& dancer = GetTestDancer();
    Player player;
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.Pose(t).WorldTransformBuffer);
        benchmark::ClobberMemory();
        t = NextForwardTime(t);
    }
    state.SetItemsProcessed(state.iterations() * kBoneCount);
    state.counters["size_fraction"] = dancer.CompressedFraction();
    state.counters["worst_joint_mm"] = 1000 * dancer.LargestJointError();
}

void PoseSeek(benchmark::State& state) {
    std::minstd_rand random(5);
    std::vector<float> times(4096);
    for (float& t : times) t = static_cast<float>(random() % 100'000) / 100'000.0f * kClipSeconds;
    Player player;
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.Pose(times[next]).WorldTransformBuffer);
        benchmark::ClobberMemory();
        next = (next + 1) % times.size();
    }
    state.SetItemsProcessed(state.iterations() * kBoneCount);
}

BENCHMARK(PosePlainForward)->Name("Pose/Plain");
BENCHMARK(PoseForward)->Name("Pose/Forward");
BENCHMARK(PoseSeek)->Name("Pose/Seek");

}  // namespace
}  // namespace bench
