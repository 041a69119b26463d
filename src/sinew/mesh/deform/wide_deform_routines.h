#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <type_traits>

#include <immintrin.h>

#include "sinew/mesh/deform/deform_routine.h"

// The case that dancers spend their time in, weighted positions and normals followed by two texture coordinates,
// compiled for processors with AVX and BMI2, in place of the four-float routine for it and with that routine's
// arithmetic: each bone transforms the position and the normal, the results are weighted and summed. What holds it
// back is how long its instructions wait on one another and how many vectors it loads (two a cycle) more than how
// many instructions it takes. An eight-float register holds a vertex's position in its low half and its normal in its
// high one, so that one multiply and one add take both through a row of a bone, and each vertex is turned by its bones
// while the one before it is weighted, summed and written, the bytes that name them read a vertex earlier. The bones
// that the vertices name are first copied into a palette on the stack, indexed by the vertices' own bone numbers, each
// row twice over (the translation row only once, beside negative zeros, which add nothing to a normal and keep a zero's
// sign): a vertex then reaches a bone with no look-up through the binding's table and reads its rows straight into the
// arithmetic. The vertices go in runs: the highest bone that a run names is found while the run before it is deformed,
// and the palette grows to it before the run starts, so that it holds only bones below the highest one named. Nothing
// is fused and every lane rounds as the four-float routine's does, so both give the same bits: the palette only moves
// numbers.
//
// It reads the matrix of every bone number up to the highest that a vertex names, whether named or not; a binding's
// table has an entry for each. A caller that gives the table's length has every entry read instead, and saves the
// search for the highest.

namespace sinew {

/// Off, the four-float routines run where the wide one would; the tests turn it off to hold those to the plain
/// routine on a processor that has the wide one.
inline std::atomic<bool> wideDeformAllowed{true};

inline bool WideDeformIsAvailable() {
    return wideDeformAllowed.load(std::memory_order_relaxed) && __builtin_cpu_supports("avx") &&
           __builtin_cpu_supports("bmi2");
}

namespace wide {

/// Vertices are deformed in runs of this many. Finding the highest bone of a run while the run before it is deformed
/// also brings the run into the first-level cache; alone, that pass would wait on memory.
inline constexpr int32_t kRunLength = 128;

/// A vertex names its bones in bytes, so no palette is longer than this.
inline constexpr int kMostBones = 256;

/// One bone in the palette: rows x, y and z of its matrix, each twice, then the translation and four negative zeros.
struct alignas(32) PaletteBone {
    float rows[4][8];
};

/// Each weight of a byte in all eight lanes, so that it is read straight into the multiply.
struct alignas(32) BroadcastWeight {
    float lanes[8];
};
inline constexpr auto kBroadcastWeights = [] {
    std::array<BroadcastWeight, 256> weights{};
    for (int byte = 0; byte < 256; ++byte) std::ranges::fill(weights[byte].lanes, kSSEWeightOfByte.values[byte]);
    return weights;
}();

/// The largest of the bone numbers gathered lane by lane in `highest`, which holds vertices' weight and bone bytes.
template <typename Vertex>
[[gnu::target("avx,bmi2")]] int LargestBone(__m128i highest) {
    uint8_t lanes[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), highest);
    // The low bytes are the weights, the high ones the bone numbers.
    return *std::max_element(lanes + Vertex::kBoneCount, lanes + 2 * Vertex::kBoneCount);
}

/// The bytes of a vertex that hold its weights and then its bone numbers.
template <typename Vertex>
using BoneData = std::conditional_t<Vertex::kBoneCount == 4, uint64_t, uint32_t>;

template <typename Vertex>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline BoneData<Vertex> BytesOf(const std::byte* vertex) {
    BoneData<Vertex> bytes;
    std::memcpy(&bytes, vertex + Vertex::kVectorSize, sizeof bytes);
    return bytes;
}

/// Takes a vertex's bone numbers into the running maximum of each byte.
template <typename Vertex>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline void TakeBones(__m128i& highest, const std::byte* vertex) {
    highest = _mm_max_epu8(highest, _mm_cvtsi64_si128(static_cast<int64_t>(BytesOf<Vertex>(vertex))));
}

/// Byte kIndex of `bytes` times 2^kShift, in two instructions: a rotation brings it into place and a mask clears the
/// rest.
template <int kIndex, int kShift, typename Bytes>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline uint32_t ScaledByte(Bytes bytes) {
    return static_cast<uint32_t>(std::rotr(bytes, 8 * kIndex - kShift)) & (0xFFu << kShift);
}

template <typename Vertex>
inline constexpr int kStride = Vertex::kSourceSize + 2 * sizeof(float);

/// Copies a bone's matrix into its palette rows.
[[gnu::target("avx,bmi2")]] inline void PackBone(const float* matrix, PaletteBone& bone) {
    for (int row = 0; row < 3; ++row) {
        const __m128 values = _mm_load_ps(matrix + 4 * row);
        _mm256_store_ps(bone.rows[row], _mm256_set_m128(values, values));
    }
    _mm256_store_ps(bone.rows[3], _mm256_set_m128(_mm_set1_ps(-0.0f), _mm_load_ps(matrix + 12)));
}

/// The highest bone number that `count` vertices name.
template <typename Vertex>
[[gnu::target("avx,bmi2")]] int HighestBone(const std::byte* source, int32_t count) {
    __m128i highest = _mm_setzero_si128();
    for (int32_t i = 0; i < count; ++i, source += kStride<Vertex>) TakeBones<Vertex>(highest, source);
    return LargestBone<Vertex>(highest);
}

/// The vertex's position and normal, each component in all four lanes of its half: x, y and z.
struct Components {
    __m256 x, y, z;
};

/// Component `c` of the position in the low half of `vectors` and of the normal in the high one, from a load of the
/// vertex's first eight floats: the position, the bone data, and the normal from float `kNormal` of the high half.
template <int kNormal>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline __m256 Component(__m256 vectors, int c) {
    return _mm256_permutevar_ps(vectors,
                                _mm256_setr_epi32(c, c, c, c, kNormal + c, kNormal + c, kNormal + c, kNormal + c));
}

/// The components of the vertex's position and normal, from one load.
template <typename Vertex>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline Components ComponentsOf(const std::byte* source) {
    constexpr int kNormal = (Vertex::kVectorSize + Vertex::kBoneDataSize) / sizeof(float) - 4;  // As Vertex::Vector.
    static_assert(kNormal >= 0 && kNormal + 3 <= 4 && kStride<Vertex> >= 8 * sizeof(float));
    const __m256 vectors = _mm256_loadu_ps(reinterpret_cast<const float*>(source));
    return {Component<kNormal>(vectors, 0), Component<kNormal>(vectors, 1), Component<kNormal>(vectors, 2)};
}

/// A vertex's position and normal by each of its bones, not yet weighted, and the bytes that name the bones and
/// weights.
template <typename Vertex>
struct Turned {
    __m256 byBone[Vertex::kBoneCount];
    BoneData<Vertex> bytes;
};

/// Position and normal by the vertex's bone in `kSlot`.
template <typename Vertex, int kSlot>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline __m256 ByBone(BoneData<Vertex> bytes, const PaletteBone* palette,
                                                                     Components v) {
    static_assert(sizeof(PaletteBone) == 1 << 7);
    const auto* boneAddress =
        reinterpret_cast<const std::byte*>(palette) + ScaledByte<Vertex::kBoneCount + kSlot, 7>(bytes);
    const auto& rows = reinterpret_cast<const PaletteBone*>(boneAddress)->rows;
    return v.x * _mm256_load_ps(rows[0]) + v.y * _mm256_load_ps(rows[1]) + v.z * _mm256_load_ps(rows[2]) +
           _mm256_load_ps(rows[3]);
}

/// The first half of deforming a vertex: its position and normal by each of its bones, which `bytes` name.
template <typename Vertex>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline Turned<Vertex> Turn(const PaletteBone* palette,
                                                                           const std::byte* source,
                                                                           BoneData<Vertex> bytes) {
    const Components v = ComponentsOf<Vertex>(source);
    if constexpr (Vertex::kBoneCount == 2) {
        return {{ByBone<Vertex, 0>(bytes, palette, v), ByBone<Vertex, 1>(bytes, palette, v)}, bytes};
    } else {
        return {{ByBone<Vertex, 0>(bytes, palette, v), ByBone<Vertex, 1>(bytes, palette, v),
                 ByBone<Vertex, 2>(bytes, palette, v), ByBone<Vertex, 3>(bytes, palette, v)},
                bytes};
    }
}

/// The turned vectors of the bone in `kSlot` times its weight.
template <typename Vertex, int kSlot>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline __m256 Weighted(const Turned<Vertex>& turned) {
    static_assert(sizeof(BroadcastWeight) == 1 << 5);
    const auto* weight = reinterpret_cast<const BroadcastWeight*>(
        reinterpret_cast<const std::byte*>(kBroadcastWeights.data()) + ScaledByte<kSlot, 5>(turned.bytes));
    return _mm256_load_ps(weight->lanes) * turned.byBone[kSlot];
}

/// The second half: weights the turned vectors, sums them and writes the vertex.
template <typename Vertex>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline void Finish(const Turned<Vertex>& turned,
                                                                   const std::byte* source, float* out) {
    __m256 sum = Weighted<Vertex, 0>(turned) + Weighted<Vertex, 1>(turned);
    if constexpr (Vertex::kBoneCount == 4) sum = (Weighted<Vertex, 2>(turned) + Weighted<Vertex, 3>(turned)) + sum;
    // The position with a spare float, then the normal over that float with one of its own, then the texture
    // coordinates over that.
    _mm_store_ps(out, _mm256_castps256_ps128(sum));
    _mm_storeu_ps(out + 3, _mm256_extractf128_ps(sum, 1));
    std::memcpy(out + 6, source + kStride<Vertex> - 2 * sizeof(float), 2 * sizeof(float));
}

/// Finishes a vertex; with kScanAhead, also takes in the bones of the vertex a run after it.
template <typename Vertex, bool kScanAhead>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline void Step(const Turned<Vertex>& turned, const std::byte* source,
                                                                 float* out, __m128i& ahead) {
    if constexpr (kScanAhead) TakeBones<Vertex>(ahead, source + kRunLength * kStride<Vertex>);
    Finish<Vertex>(turned, source, out);
}

/// Deforms `count` vertices, at least one. With kScanAhead, the run is a whole one, so is the next, and its highest
/// bone is returned.
template <typename Vertex, bool kScanAhead>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline int DeformRun(const PaletteBone* palette,
                                                                     const std::byte* source, float* out,
                                                                     int32_t count) {
    constexpr int kDestFloats = (Vertex::kDestSize + 2 * sizeof(float)) / sizeof(float);
    if constexpr (kScanAhead) count = kRunLength;
    __m128i ahead = _mm_setzero_si128();
    // Each vertex is turned while the one before it is finished, and the bytes that name its bones are read while the
    // one before it is turned. Most of a vertex's instructions wait on one another, the loads of its bones on those
    // bytes above all: issued as one block, they would fill the processor's scheduler before the next vertex's could
    // enter it, while three vertices at different stages have more to do at once.
    constexpr int kSourceStride = kStride<Vertex>;
    Turned<Vertex> current = Turn<Vertex>(palette, source, BytesOf<Vertex>(source)), next;
    BoneData<Vertex> nextBytes = count > 1 ? BytesOf<Vertex>(source + kSourceStride) : 0;
    int32_t i = 0;
    for (; i + 4 <= count; i += 2, source += 2 * kSourceStride, out += 2 * kDestFloats) {
        const BoneData<Vertex> afterNextBytes = BytesOf<Vertex>(source + 2 * kSourceStride);
        next = Turn<Vertex>(palette, source + kSourceStride, nextBytes);
        Step<Vertex, kScanAhead>(current, source, out, ahead);
        nextBytes = BytesOf<Vertex>(source + 3 * kSourceStride);
        current = Turn<Vertex>(palette, source + 2 * kSourceStride, afterNextBytes);
        Step<Vertex, kScanAhead>(next, source + kSourceStride, out + kDestFloats, ahead);
    }
    // The last three vertices at most, one at a time.
    for (; i + 1 < count; ++i, source += kSourceStride, out += kDestFloats) {
        next = Turn<Vertex>(palette, source + kSourceStride, nextBytes);
        if (i + 2 < count) nextBytes = BytesOf<Vertex>(source + 2 * kSourceStride);
        Step<Vertex, kScanAhead>(current, source, out, ahead);
        current = next;
    }
    Step<Vertex, kScanAhead>(current, source, out, ahead);
    return kScanAhead ? LargestBone<Vertex>(ahead) : 0;
}

}  // namespace wide

/// Deforms every vertex of the job; the matrices and the destination are aligned to 16 bytes.
template <typename Vertex>
[[gnu::target("avx,bmi2")]] void DeformWide(const DeformJob& request) {
    static_assert(Vertex::kBoneCount == 2 || Vertex::kBoneCount == 4);
    static_assert(Vertex::kVectorCount == 2);
    static_assert(sizeof(wide::BoneData<Vertex>) == Vertex::kBoneDataSize);
    constexpr int kDestStride = Vertex::kDestSize + 2 * sizeof(float);

    const DeformJob job = request;  // A copy that the stores below cannot alias.
    // At the start of a page the palette lies in one place among the vertices' addresses at every call; wherever the
    // stack happened to put it, one process in two ran some five per cent slower, and it varied from run to run.
    alignas(4096) wide::PaletteBone palette[wide::kMostBones];
    if (job.boneCount > 0) {
        // The caller knows which bones the vertices may name: all of them go into the palette, and no vertex is read
        // to find the highest.
        for (int bone = 0; bone < std::min(job.boneCount, wide::kMostBones); ++bone) {
            wide::PackBone(Vertex::MatrixOfBone(job, bone), palette[bone]);
        }
        wide::DeformRun<Vertex, false>(palette, job.source, reinterpret_cast<float*>(job.dest), job.vertexCount);
        return;
    }
    int packed = 0;  // Bones below this number are in the palette.
    // Each run but the first is scanned while the one before it is deformed, so that its reads overlap that work.
    int highest = wide::HighestBone<Vertex>(job.source, std::min(job.vertexCount, wide::kRunLength));
    for (int32_t runStart = 0; runStart < job.vertexCount; runStart += wide::kRunLength) {
        const int32_t count = std::min(job.vertexCount - runStart, wide::kRunLength);
        const int32_t nextCount = std::min(job.vertexCount - runStart - count, wide::kRunLength);
        for (; packed <= highest; ++packed) wide::PackBone(Vertex::MatrixOfBone(job, packed), palette[packed]);

        const std::byte* source = job.source + size_t{1} * runStart * wide::kStride<Vertex>;
        float* out = reinterpret_cast<float*>(job.dest + size_t{1} * runStart * kDestStride);
        if (nextCount == wide::kRunLength) {
            highest = wide::DeformRun<Vertex, true>(palette, source, out, wide::kRunLength);
        } else {
            wide::DeformRun<Vertex, false>(palette, source, out, count);
            highest = wide::HighestBone<Vertex>(source + size_t{1} * count * wide::kStride<Vertex>, nextCount);
        }
    }
}

}  // namespace sinew
