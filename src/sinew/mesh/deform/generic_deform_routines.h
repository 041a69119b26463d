#pragma once

#include "sinew/mesh/deform/deform_routine.h"

namespace sinew {

/// Linear blend skinning in portable C++, for any alignment and any tail. Weights are used as stored, and
/// directions go through the blended matrix with neither inverse transpose nor renormalisation.
template <BoneInfluence Influence, DeformationKind Kind, bool Indexed>
class GenericDeformRoutine {
public:
    static void Run(const DeformJob& request) {
        const DeformJob job = request;  // A copy that the stores below cannot alias.
        const std::byte* source = job.source;
        std::byte* dest = job.dest;
        for (int32_t i = 0; i < job.vertexCount; ++i, source += job.sourceVertexSize, dest += job.destVertexSize) {
            if constexpr (Vertex::kBoneCount > 1) {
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
            const float weight = kWeightOfByte.values[Vertex::WeightByte(source, slot)];
            const float* bone = Vertex::Matrix(job, source, slot);
#pragma GCC unroll 4
            for (int row = 0; row < 16; row += 4) {
                for (int i = row; i < row + 4; ++i)
                    blended[i] = slot == 0 ? weight * bone[i] : blended[i] + weight * bone[i];
            }
        }
    }

    static void Transform(const float* m, const std::byte* source, std::byte* dest) {
#pragma GCC unroll 4
        for (int vector = 0; vector < Vertex::kVectorCount; ++vector) {
            float v[3];
            std::memcpy(v, Vertex::Vector(source, vector), sizeof v);
            // The unused fourth column makes this a whole register's worth for the compiler.
            float result[4];
            for (int c = 0; c < 4; ++c) {
                const float turned = v[0] * m[c] + v[1] * m[4 + c] + v[2] * m[8 + c];
                result[c] = vector == 0 ? turned + m[12 + c] : turned;
            }
            std::memcpy(dest + vector * Vertex::kVectorSize, result, Vertex::kVectorSize);
        }
    }
};

}  // namespace sinew
