#pragma once

#include <immintrin.h>

#include "sinew/mesh/deform/deform_routine.h"

// Eight floats at a time for the case that dancers spend their time in: weighted positions and normals followed by
// two texture coordinates. Nothing is fused and the sums keep the SSE routine's order, so both give the same bits.

namespace sinew {

inline bool WideDeformIsAvailable() {
    return __builtin_cpu_supports("avx");
}

/// A blended matrix with two rows in each register.
struct WideMatrix {
    __m256 xy, zTranslation;
};

template <typename Vertex>
[[gnu::target("avx"), gnu::always_inline]] inline WideMatrix BlendWide(const DeformJob& job, const std::byte* source) {
    WideMatrix sum{};
#pragma GCC unroll 4
    for (int slot = 0; slot < Vertex::kBoneCount; ++slot) {
        const __m256 weight = _mm256_broadcast_ss(&kWeightOfByte.values[Vertex::WeightByte(source, slot)]);
        const float* bone = Vertex::Matrix(job, source, slot);
        const WideMatrix term{weight * _mm256_loadu_ps(bone), weight * _mm256_loadu_ps(bone + 8)};
        sum = slot == 0 ? term : WideMatrix{sum.xy + term.xy, sum.zTranslation + term.zTranslation};
    }
    return sum;
}

[[gnu::target("avx"), gnu::always_inline]] inline __m256 LoadHalves(const std::byte* low, const std::byte* high) {
    return _mm256_loadu2_m128(reinterpret_cast<const float*>(high), reinterpret_cast<const float*>(low));
}

/// Deforms the job's vertices two at a time, one in each half of a register, and returns what is left to do.
template <typename Vertex>
[[gnu::target("avx")]] DeformJob DeformWide(const DeformJob& request) {
    constexpr int kLowHalves = 0x20, kHighHalves = 0x31;
    constexpr int kSourceStride = Vertex::kSourceSize + 2 * sizeof(float);
    constexpr int kLastFourFloats = kSourceStride - 4 * sizeof(float);
    constexpr int kDestStride = Vertex::kDestSize + 2 * sizeof(float);

    DeformJob job = request;
    for (; job.vertexCount >= 2; job.vertexCount -= 2, job.source += 2 * kSourceStride, job.dest += 2 * kDestStride) {
        const std::byte* first = job.source;
        const std::byte* second = first + kSourceStride;
        const WideMatrix a = BlendWide<Vertex>(job, first);
        const WideMatrix b = BlendWide<Vertex>(job, second);
        const __m256 x = _mm256_permute2f128_ps(a.xy, b.xy, kLowHalves);
        const __m256 y = _mm256_permute2f128_ps(a.xy, b.xy, kHighHalves);
        const __m256 z = _mm256_permute2f128_ps(a.zTranslation, b.zTranslation, kLowHalves);
        const __m256 translation = _mm256_permute2f128_ps(a.zTranslation, b.zTranslation, kHighHalves);

        const __m256 p = LoadHalves(first, second);
        const __m256 n = LoadHalves(Vertex::Vector(first, 1), Vertex::Vector(second, 1));
        const __m256 position = _mm256_shuffle_ps(p, p, 0x00) * x + _mm256_shuffle_ps(p, p, 0x55) * y +
                                _mm256_shuffle_ps(p, p, 0xAA) * z + translation;
        const __m256 normal =
            _mm256_shuffle_ps(n, n, 0x00) * x + _mm256_shuffle_ps(n, n, 0x55) * y + _mm256_shuffle_ps(n, n, 0xAA) * z;

        const __m256 endsInCoordinates = LoadHalves(first + kLastFourFloats, second + kLastFourFloats);
        const __m256 front = _mm256_blend_ps(position, _mm256_shuffle_ps(normal, normal, 0x00), 0x88);
        const __m256 back = _mm256_shuffle_ps(normal, endsInCoordinates, _MM_SHUFFLE(3, 2, 2, 1));
        float* out = reinterpret_cast<float*>(job.dest);
        _mm_store_ps(out, _mm256_castps256_ps128(front));
        _mm_store_ps(out + 4, _mm256_castps256_ps128(back));
        _mm_store_ps(out + 8, _mm256_extractf128_ps(front, 1));
        _mm_store_ps(out + 12, _mm256_extractf128_ps(back, 1));
    }
    return job;
}

}  // namespace sinew
