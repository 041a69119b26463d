#pragma once

#include "sinew/mesh/deform/deform_routine.h"

namespace sinew {

/// How a routine rounds: its weight of each byte, and whether it blends the bones' matrices and then transforms by the
/// blend, or transforms by each bone and then sums the weighted results.
template <const WeightTable& kWeights, bool kEachBoneFirst>
struct SkinningArithmetic {
    static constexpr const WeightTable& weights = kWeights;
    static constexpr bool kTransformsByEachBone = kEachBoneFirst;
};

using GenericArithmetic = SkinningArithmetic<kWeightOfByte, false>;

/// Linear blend skinning in portable C++, for any alignment and any tail. Weights are used as stored, and
/// directions go through the blended matrix with neither inverse transpose nor renormalisation. Every product and sum
/// is a float rounded in the order written, so that a routine with other registers can be held to its bits.
template <BoneInfluence Influence, DeformationKind Kind, bool Indexed, typename Arithmetic = GenericArithmetic>
class GenericDeformRoutine {
public:
    static void Run(const DeformJob& request) {
        const DeformJob job = request;  // A copy that the stores below cannot alias.
        const std::byte* source = job.source;
        std::byte* dest = job.dest;
        for (int32_t i = 0; i < job.vertexCount; ++i, source += job.sourceVertexSize, dest += job.destVertexSize) {
            if constexpr (Vertex::kBoneCount > 1 && Arithmetic::kTransformsByEachBone) {
                TransformByEachBone(job, source, dest);
            } else if constexpr (Vertex::kBoneCount > 1) {
                float blended[16];
                Blend(job, source, blended);
                Transform(blended, source, dest);
            } else {
                Transform(Vertex::Matrix(job, source, 0), source, dest);
            }
            for (int32_t offset = 0; offset < 4 * job.tailCopyDwords; offset += 4) {
                std::memcpy(dest + Vertex::kDestSize + offset, source + Vertex::kSourceSize + offset, 4);
            }
        }
    }

private:
    using Vertex = SkinnedVertex<Influence, Kind, Indexed>;

    static void Blend(const DeformJob& job, const std::byte* source, float* blended) {
#pragma GCC unroll 4
        for (int slot = 0; slot < Vertex::kBoneCount; ++slot) {
            const float weight = Arithmetic::weights.values[Vertex::WeightByte(source, slot)];
            const float* bone = Vertex::Matrix(job, source, slot);
#pragma GCC unroll 4
            for (int row = 0; row < 16; row += 4) {
                for (int i = row; i < row + 4; ++i)
                    blended[i] = slot == 0 ? weight * bone[i] : blended[i] + weight * bone[i];
            }
        }
    }

    /// One vector of the vertex by one matrix; the unused fourth column makes it a whole register's worth for the
    /// compiler.
    static void TransformVector(const float* m, const std::byte* source, int vector, float* result) {
        float v[3];
        std::memcpy(v, Vertex::Vector(source, vector), sizeof v);
        for (int c = 0; c < 4; ++c) {
            const float turned = v[0] * m[c] + v[1] * m[4 + c] + v[2] * m[8 + c];
            result[c] = vector == 0 ? turned + m[12 + c] : turned;
        }
    }

    static void Transform(const float* m, const std::byte* source, std::byte* dest) {
#pragma GCC unroll 4
        for (int vector = 0; vector < Vertex::kVectorCount; ++vector) {
            float result[4];
            TransformVector(m, source, vector, result);
            std::memcpy(dest + vector * Vertex::kVectorSize, result, Vertex::kVectorSize);
        }
    }

    /// Each vector by each bone, weighted, then summed: two bones as the first plus the second, four as the last two's
    /// sum plus the first two's.
    static void TransformByEachBone(const DeformJob& job, const std::byte* source, std::byte* dest) {
#pragma GCC unroll 4
        for (int vector = 0; vector < Vertex::kVectorCount; ++vector) {
            float weighted[Vertex::kBoneCount][4];
#pragma GCC unroll 4
            for (int slot = 0; slot < Vertex::kBoneCount; ++slot) {
                TransformVector(Vertex::Matrix(job, source, slot), source, vector, weighted[slot]);
                const float weight = Arithmetic::weights.values[Vertex::WeightByte(source, slot)];
                for (float& value : weighted[slot]) value = weight * value;
            }
            float result[4];
            for (int c = 0; c < 4; ++c) {
                const float firstTwo = weighted[0][c] + weighted[1][c];
                if constexpr (Vertex::kBoneCount == 2) result[c] = firstTwo;
                if constexpr (Vertex::kBoneCount == 4) result[c] = (weighted[2][c] + weighted[3][c]) + firstTwo;
            }
            std::memcpy(dest + vector * Vertex::kVectorSize, result, Vertex::kVectorSize);
        }
    }
};

}  // namespace sinew
