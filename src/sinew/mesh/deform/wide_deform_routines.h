#pragma once

#include <type_traits>

#include <immintrin.h>

#include "sinew/mesh/deform/deform_routine.h"

// The case that dancers spend their time in, weighted positions and normals followed by two texture coordinates,
// compiled for processors with AVX. It works one vertex at a time in four-float registers, as the SSE routine does,
// and differs in what it asks of memory, which held that loop back more than the arithmetic did: a vertex's weights
// and bone numbers come in one read, each weight is broadcast as it is read, and the rows of a matrix are read into
// the multiplies. Nothing is fused and the sums keep the SSE routine's order, so both give the same bits.

namespace sinew {

inline bool WideDeformIsAvailable() {
    return __builtin_cpu_supports("avx");
}

/// Deforms every vertex of the job; the matrices and the destination are aligned to 16 bytes.
template <typename Vertex>
[[gnu::target("avx")]] void DeformWide(const DeformJob& request) {
    static_assert(Vertex::kBoneCount == 2 || Vertex::kBoneCount == 4);
    static_assert(Vertex::kVectorCount == 2);
    using BoneData = std::conditional_t<Vertex::kBoneCount == 4, uint64_t, uint32_t>;
    static_assert(sizeof(BoneData) == Vertex::kBoneDataSize);
    constexpr int kStride = Vertex::kSourceSize + 2 * sizeof(float);
    constexpr int kLastFourFloats = kStride - 4 * sizeof(float);
    constexpr int kDestStride = Vertex::kDestSize + 2 * sizeof(float);

    const DeformJob job = request;  // A copy that the stores below cannot alias.
    const std::byte* source = job.source;
    float* out = reinterpret_cast<float*>(job.dest);
    for (int32_t i = 0; i < job.vertexCount; ++i, source += kStride, out += kDestStride / sizeof(float)) {
        BoneData bytes;
        std::memcpy(&bytes, source + Vertex::kVectorSize, sizeof bytes);
        __m128 x, y, z, translation;
#pragma GCC unroll 4
        for (int slot = 0; slot < Vertex::kBoneCount; ++slot) {
            const uint32_t weightByte = (bytes >> (8 * slot)) & 0xFF;
            const uint32_t bone = (bytes >> (8 * (Vertex::kBoneCount + slot))) & 0xFF;
            const __m128 weight = _mm_broadcast_ss(&kWeightOfByte.values[weightByte]);
            const float* m = Vertex::MatrixOfBone(job, bone);
            const __m128 tx = weight * _mm_load_ps(m), ty = weight * _mm_load_ps(m + 4);
            const __m128 tz = weight * _mm_load_ps(m + 8), tt = weight * _mm_load_ps(m + 12);
            if (slot == 0) {
                x = tx, y = ty, z = tz, translation = tt;
            } else {
                x = x + tx, y = y + ty, z = z + tz, translation = translation + tt;
            }
        }

        const __m128 p = _mm_loadu_ps(reinterpret_cast<const float*>(source));
        const __m128 n = _mm_loadu_ps(reinterpret_cast<const float*>(Vertex::Vector(source, 1)));
        const __m128 position =
            _mm_permute_ps(p, 0x00) * x + _mm_permute_ps(p, 0x55) * y + _mm_permute_ps(p, 0xAA) * z + translation;
        const __m128 normal = _mm_permute_ps(n, 0x00) * x + _mm_permute_ps(n, 0x55) * y + _mm_permute_ps(n, 0xAA) * z;

        // Position and the normal's x, then the rest of the normal and the texture coordinates.
        const __m128 endsInCoordinates = _mm_loadu_ps(reinterpret_cast<const float*>(source + kLastFourFloats));
        _mm_store_ps(out, _mm_blend_ps(position, _mm_permute_ps(normal, 0x00), 0x8));
        _mm_store_ps(out + 4, _mm_shuffle_ps(normal, endsInCoordinates, _MM_SHUFFLE(3, 2, 2, 1)));
    }
}

}  // namespace sinew
