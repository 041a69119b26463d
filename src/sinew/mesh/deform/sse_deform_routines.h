#pragma once

#include <atomic>
#include <span>

#include <xmmintrin.h>

#include "sinew/mesh/deform/generic_deform_routines.h"
#include "sinew/mesh/deform/mesh_deformer.h"
#include "sinew/mesh/deform/wide_deform_routines.h"

namespace sinew {

/// Logs which of a call's pointers kept it from its SSE routine.
void ReportBypassedSSERoutine(bool matricesAligned, bool sourceAligned, bool destAligned);

/// A matrix as four rows of four floats, loaded from 16-byte aligned memory.
struct MatrixRows {
    __m128 x, y, z, translation;
};

inline MatrixRows LoadMatrixRows(const float* matrix) {
    return {_mm_load_ps(matrix), _mm_load_ps(matrix + 4), _mm_load_ps(matrix + 8), _mm_load_ps(matrix + 12)};
}

inline MatrixRows WeightedMatrix(uint8_t weightByte, const float* matrix) {
    const __m128 weight = _mm_set1_ps(kSSEWeightOfByte.values[weightByte]);
    const MatrixRows rows = LoadMatrixRows(matrix);
    return {weight * rows.x, weight * rows.y, weight * rows.z, weight * rows.translation};
}

inline MatrixRows AddMatrixRows(const MatrixRows& a, const MatrixRows& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.translation + b.translation};
}

/// The two matrices blended by the first two weight bytes of a vertex.
inline MatrixRows WeightedMatrixSum2SSE(const uint8_t* weights, const float* first, const float* second) {
    return AddMatrixRows(WeightedMatrix(weights[0], first), WeightedMatrix(weights[1], second));
}

/// The four blended by four weight bytes, summed in order: the first two, then each other one.
inline MatrixRows WeightedMatrixSum4SSE(const uint8_t* weights, const float* first, const float* second,
                                        const float* third, const float* fourth) {
    const MatrixRows firstThree =
        AddMatrixRows(WeightedMatrixSum2SSE(weights, first, second), WeightedMatrix(weights[2], third));
    return AddMatrixRows(firstThree, WeightedMatrix(weights[3], fourth));
}

/// How the four-float routines round: weights by multiplication, and the rows that write whole vertices transform by
/// each bone before they sum.
template <DeformationKind Kind>
using SSEArithmetic = SkinningArithmetic<kSSEWeightOfByte, Kind == DeformationKind::PositionNormal>;

/// The four-float routines' arithmetic one float at a time, for any alignment: what they are held to bit for bit.
template <BoneInfluence Influence, DeformationKind Kind, bool Indexed>
struct PlainSSEDeformRoutine {
    static void Run(const DeformJob& job) {
        DeformJob withTail = job;
        withTail.tailCopyDwords = 2;
        GenericDeformRoutine<Influence, Kind, Indexed, SSEArithmetic<Kind>>::Run(withTail);
    }
};

/// The accelerated rows in their order, with the plain routines in place of the four-float ones.
std::span<const sinew_deformer_entry> PlainAcceleratedRows();

/// Linear blend skinning four floats at a time, for vertices that end in texture coordinates, of which two are
/// copied. A call whose pointers are not aligned goes to the generic routine instead, which may differ in the last
/// bits: it divides the weight bytes by 255 and always blends the matrices first.
template <BoneInfluence Influence, DeformationKind Kind, bool Indexed>
class SSEDeformRoutine {
public:
    /// Set by the routine's first report of a call that it had to hand on; the tests clear it to see that again.
    static inline constinit std::atomic<bool> bypassReported = false;

    static void Run(const DeformJob& job) {
        const bool matricesAligned = IsAligned(job.matrices);
        const bool sourceAligned = !kWholeStores || Influence != BoneInfluence::Rigid || IsAligned(job.source);
        const bool destAligned = !kWholeStores || IsAligned(job.dest);
        if (matricesAligned && sourceAligned && destAligned) return RunAligned(job);

        if (kWholeStores && !bypassReported.exchange(true)) {
            ReportBypassedSSERoutine(matricesAligned, sourceAligned, destAligned);
        }
        DeformJob withTail = job;
        withTail.tailCopyDwords = 2;
        GenericDeformRoutine<Influence, Kind, Indexed>::Run(withTail);
    }

private:
    using Vertex = SkinnedVertex<Influence, Kind, Indexed>;

    /// Position, normal and texture coordinates fill exactly two registers, so they are written as two whole stores.
    /// They go through the cache: the caller reads them again soon, and writing past it was the slower.
    static constexpr bool kWholeStores = Kind == DeformationKind::PositionNormal;

    using Rows = MatrixRows;

    static bool IsAligned(const void* address) { return reinterpret_cast<uintptr_t>(address) % 16 == 0; }

    static void RunAligned(DeformJob job) {
        if constexpr (kWholeStores && Vertex::kBoneCount > 1) {
            if (WideDeformIsAvailable()) return DeformWide<Vertex>(job);
        }
        const std::byte* source = job.source;
        std::byte* dest = job.dest;
        Rows rows{};
        if constexpr (Influence == BoneInfluence::Rigid) rows = Load(Vertex::Matrix(job, source, 0));
        for (int32_t i = 0; i < job.vertexCount; ++i, source += job.sourceVertexSize, dest += job.destVertexSize) {
            if constexpr (Influence == BoneInfluence::OneBone) rows = Load(Vertex::Matrix(job, source, 0));
            if constexpr (Vertex::kBoneCount > 1 && !kWholeStores) rows = WeightedMatrixSum(job, source);
            if constexpr (kWholeStores && Vertex::kBoneCount > 1) {
                StoreWeightedWhole(job, source, dest);
            } else if constexpr (kWholeStores) {
                StoreWhole(Transform(rows, source, 0), Transform(rows, source, 1), source, dest);
            } else {
                Store(rows, source, dest);
            }
        }
    }

    static Rows Load(const float* matrix) { return LoadMatrixRows(matrix); }

    static Rows WeightedMatrixSum(const DeformJob& job, const std::byte* source) {
        const auto* weights = reinterpret_cast<const uint8_t*>(source + Vertex::kVectorSize);
        const auto matrix = [&](int slot) { return Vertex::Matrix(job, source, slot); };
        if constexpr (Vertex::kBoneCount == 2) {
            return WeightedMatrixSum2SSE(weights, matrix(0), matrix(1));
        } else {
            return WeightedMatrixSum4SSE(weights, matrix(0), matrix(1), matrix(2), matrix(3));
        }
    }

    /// Every vector has at least one more word after it in its vertex, so loading four floats stays inside.
    static __m128 LoadFour(const std::byte* address) { return _mm_loadu_ps(reinterpret_cast<const float*>(address)); }

    static __m128 Transform(const Rows& rows, const std::byte* source, int vector) {
        const __m128 v = LoadFour(Vertex::Vector(source, vector));
        const __m128 turned = _mm_shuffle_ps(v, v, 0x00) * rows.x + _mm_shuffle_ps(v, v, 0x55) * rows.y +
                              _mm_shuffle_ps(v, v, 0xAA) * rows.z;
        return vector == 0 ? turned + rows.translation : turned;
    }

    /// The spare fourth float of each store is overwritten by the member that follows. Everything is read before
    /// anything is written, so that rigid vertices can be deformed in place.
    static void Store(const Rows& rows, const std::byte* source, std::byte* dest) {
        __m128 vectors[Vertex::kVectorCount];
#pragma GCC unroll 4
        for (int i = 0; i < Vertex::kVectorCount; ++i) vectors[i] = Transform(rows, source, i);
        float coordinates[2];
        std::memcpy(coordinates, source + Vertex::kSourceSize, sizeof coordinates);
#pragma GCC unroll 4
        for (int i = 0; i < Vertex::kVectorCount; ++i) {
            _mm_storeu_ps(reinterpret_cast<float*>(dest + i * Vertex::kVectorSize), vectors[i]);
        }
        std::memcpy(dest + Vertex::kDestSize, coordinates, sizeof coordinates);
    }

    /// Position and normal by each bone, weighted, then summed as the plain routine sums them.
    static void StoreWeightedWhole(const DeformJob& job, const std::byte* source, std::byte* dest) {
        const auto* weights = reinterpret_cast<const uint8_t*>(source + Vertex::kVectorSize);
        __m128 position[Vertex::kBoneCount], normal[Vertex::kBoneCount];
#pragma GCC unroll 4
        for (int slot = 0; slot < Vertex::kBoneCount; ++slot) {
            const Rows rows = Load(Vertex::Matrix(job, source, slot));
            const __m128 weight = _mm_set1_ps(kSSEWeightOfByte.values[weights[slot]]);
            position[slot] = weight * Transform(rows, source, 0);
            normal[slot] = weight * Transform(rows, source, 1);
        }
        if constexpr (Vertex::kBoneCount == 2) {
            StoreWhole(position[0] + position[1], normal[0] + normal[1], source, dest);
        } else {
            StoreWhole((position[2] + position[3]) + (position[0] + position[1]),
                       (normal[2] + normal[3]) + (normal[0] + normal[1]), source, dest);
        }
    }

    static void StoreWhole(__m128 position, __m128 normal, const std::byte* source, std::byte* dest) {
        const __m128 endsInCoordinates = LoadFour(source + Vertex::kSourceSize - 2 * sizeof(float));
        const __m128 seam = _mm_shuffle_ps(position, normal, _MM_SHUFFLE(0, 0, 2, 2));
        float* out = reinterpret_cast<float*>(dest);
        _mm_store_ps(out, _mm_shuffle_ps(position, seam, _MM_SHUFFLE(2, 0, 1, 0)));
        _mm_store_ps(out + 4, _mm_shuffle_ps(normal, endsInCoordinates, _MM_SHUFFLE(3, 2, 2, 1)));
    }
};

}  // namespace sinew
