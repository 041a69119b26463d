#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <type_traits>

#include <immintrin.h>

#include "sinew/mesh/deform/deform_routine.h"

// The case that dancers spend their time in, weighted positions and normals followed by two texture coordinates,
// compiled for processors with AVX and BMI2. It works one vertex at a time in four-float registers, and what holds it
// back is how many instructions a vertex takes more than how long any of them waits, so the routine is built to take
// few. The bones that the vertices name are first copied into a palette on the stack, indexed by the vertices' own bone
// numbers and laid out as three rows of four: a vertex then reaches a bone with no look-up through the binding's table
// and blends three rows of it rather than four columns, and one transposition per vertex turns the blend back into
// columns for transforming. The vertices go in runs: the highest bone that a run names is found while the run before it
// is deformed, and the palette grows to it before the run starts, so that it holds only bones below the highest one
// named. A vertex's matrix is blended while the one before it is transformed and written. Nothing is fused and every
// element is summed in the generic routine's order, so both give the same bits: the palette only moves numbers.
//
// It reads the matrix of every bone number up to the highest that a vertex names, whether named or not; a binding's
// table has an entry for each.

namespace sinew {

/// Off, the four-float routines run where the wide one would; the tests turn it off to hold those to the generic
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

/// One bone in the palette: rows x, y and z of its matrix, each ending in that row's translation. The fourth row is
/// padding, so that a bone starts at a multiple of 64 bytes.
struct alignas(64) PaletteBone {
    float rows[4][4];
};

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

/// Copies a bone's matrix, four columns of which the last holds the translation, into its palette rows.
[[gnu::target("avx,bmi2")]] inline void PackBone(const float* matrix, PaletteBone& bone) {
    __m128 x = _mm_load_ps(matrix), y = _mm_load_ps(matrix + 4);
    __m128 z = _mm_load_ps(matrix + 8), translation = _mm_load_ps(matrix + 12);
    _MM_TRANSPOSE4_PS(x, y, z, translation);
    _mm_store_ps(bone.rows[0], x);
    _mm_store_ps(bone.rows[1], y);
    _mm_store_ps(bone.rows[2], z);
    _mm_store_ps(bone.rows[3], translation);
}

/// The highest bone number that `count` vertices name.
template <typename Vertex>
[[gnu::target("avx,bmi2")]] int HighestBone(const std::byte* source, int32_t count) {
    __m128i highest = _mm_setzero_si128();
    for (int32_t i = 0; i < count; ++i, source += kStride<Vertex>) TakeBones<Vertex>(highest, source);
    return LargestBone<Vertex>(highest);
}

/// Adds the weighted rows of the vertex's bone in `kSlot` to the sums.
template <typename Vertex, int kSlot>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline void AddBone(BoneData<Vertex> bytes, const PaletteBone* palette,
                                                                    __m128& x, __m128& y, __m128& z) {
    static_assert(sizeof(kWeightOfByte.values[0]) == 1 << 2 && sizeof(PaletteBone) == 1 << 6);
    // The first two weights are the register's two low bytes, which a move alone can take.
    const float* weightAddress = kWeightOfByte.values + ((bytes >> (8 * kSlot)) & 0xFF);
    if constexpr (kSlot >= 2) {
        weightAddress = reinterpret_cast<const float*>(reinterpret_cast<const std::byte*>(kWeightOfByte.values) +
                                                       ScaledByte<kSlot, 2>(bytes));
    }
    const auto* boneAddress =
        reinterpret_cast<const std::byte*>(palette) + ScaledByte<Vertex::kBoneCount + kSlot, 6>(bytes);
    const auto& rows = reinterpret_cast<const PaletteBone*>(boneAddress)->rows;
    const __m128 weight = _mm_broadcast_ss(weightAddress);
    const __m128 tx = weight * _mm_load_ps(rows[0]), ty = weight * _mm_load_ps(rows[1]);
    const __m128 tz = weight * _mm_load_ps(rows[2]);
    if constexpr (kSlot == 0) {
        x = tx, y = ty, z = tz;
    } else {
        x = x + tx, y = y + ty, z = z + tz;
    }
}

/// The rows of a vertex's blended matrix.
struct BlendedRows {
    __m128 x, y, z;
};

template <typename Vertex>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline BlendedRows Blend(const PaletteBone* palette,
                                                                         BoneData<Vertex> bytes) {
    __m128 x, y, z;
    AddBone<Vertex, 0>(bytes, palette, x, y, z);
    AddBone<Vertex, 1>(bytes, palette, x, y, z);
    if constexpr (Vertex::kBoneCount == 4) {
        AddBone<Vertex, 2>(bytes, palette, x, y, z);
        AddBone<Vertex, 3>(bytes, palette, x, y, z);
    }
    return {x, y, z};
}

/// Turns one vertex by its blended matrix and writes it.
template <typename Vertex>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline void Transform(BlendedRows blended, const std::byte* source,
                                                                      float* out) {
    const auto [x, y, z] = blended;
    // Back to columns: lanes 0 to 2 of each are the three rows, lane 3 a copy that is never stored.
    const __m128 low = _mm_unpacklo_ps(x, y), high = _mm_unpackhi_ps(x, y);
    const __m128 columnX = _mm_shuffle_ps(low, z, _MM_SHUFFLE(0, 0, 1, 0));
    const __m128 columnY = _mm_shuffle_ps(low, z, _MM_SHUFFLE(1, 1, 3, 2));
    const __m128 columnZ = _mm_shuffle_ps(high, z, _MM_SHUFFLE(2, 2, 1, 0));
    const __m128 translation = _mm_shuffle_ps(high, z, _MM_SHUFFLE(3, 3, 3, 2));

    const float* p = reinterpret_cast<const float*>(source);
    const float* n = reinterpret_cast<const float*>(Vertex::Vector(source, 1));
    const __m128 position = _mm_broadcast_ss(p) * columnX + _mm_broadcast_ss(p + 1) * columnY +
                            _mm_broadcast_ss(p + 2) * columnZ + translation;
    const __m128 normal =
        _mm_broadcast_ss(n) * columnX + _mm_broadcast_ss(n + 1) * columnY + _mm_broadcast_ss(n + 2) * columnZ;

    // Position and the normal's x, then the rest of the normal and the texture coordinates.
    const __m128 endsInCoordinates =
        _mm_loadu_ps(reinterpret_cast<const float*>(source + kStride<Vertex> - 4 * sizeof(float)));
    _mm_store_ps(out, _mm_insert_ps(position, normal, 0x30));
    _mm_store_ps(out + 4, _mm_shuffle_ps(normal, endsInCoordinates, _MM_SHUFFLE(3, 2, 2, 1)));
}

/// Transforms and writes a vertex; with kScanAhead, also takes in the bones of the vertex a run after it.
template <typename Vertex, bool kScanAhead>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline void Finish(BlendedRows blended, const std::byte* source,
                                                                   float* out, __m128i& ahead) {
    if constexpr (kScanAhead) TakeBones<Vertex>(ahead, source + kRunLength * kStride<Vertex>);
    Transform<Vertex>(blended, source, out);
}

/// Deforms `count` vertices. With kScanAhead, the run is a whole one, so is the next, and its highest bone is returned.
template <typename Vertex, bool kScanAhead>
[[gnu::target("avx,bmi2"), gnu::always_inline]] inline int DeformRun(const PaletteBone* palette,
                                                                     const std::byte* source, float* out,
                                                                     int32_t count) {
    constexpr int kDestFloats = (Vertex::kDestSize + 2 * sizeof(float)) / sizeof(float);
    constexpr int kStep = kStride<Vertex>;
    if constexpr (kScanAhead) count = kRunLength;
    __m128i ahead = _mm_setzero_si128();

    // Each vertex's matrix is blended while the one before it is turned and written, so that the reads of its bones
    // start before that work rather than after it.
    BlendedRows blended = Blend<Vertex>(palette, BytesOf<Vertex>(source));
    int32_t i = 0;
    for (; i + 2 < count; i += 2, source += 2 * kStep, out += 2 * kDestFloats) {
        const BlendedRows second = Blend<Vertex>(palette, BytesOf<Vertex>(source + kStep));
        Finish<Vertex, kScanAhead>(blended, source, out, ahead);
        blended = Blend<Vertex>(palette, BytesOf<Vertex>(source + 2 * kStep));
        Finish<Vertex, kScanAhead>(second, source + kStep, out + kDestFloats, ahead);
    }
    if (i + 1 < count) {  // Two are left rather than one.
        const BlendedRows second = Blend<Vertex>(palette, BytesOf<Vertex>(source + kStep));
        Finish<Vertex, kScanAhead>(blended, source, out, ahead);
        blended = second, source += kStep, out += kDestFloats;
    }
    Finish<Vertex, kScanAhead>(blended, source, out, ahead);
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
    wide::PaletteBone palette[wide::kMostBones];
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
