#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sinew {

/// Which members of a vertex follow the bones. The value is also how many vectors that makes.
enum class DeformationKind : int32_t {
    Position = 1,  // No routine is registered for this one.
    PositionNormal = 2,
    PositionNormalTangent = 3,
    PositionNormalTangentBinormal = 4,
};

/// How a vertex names its bones. The value is how many it names.
enum class BoneInfluence { Rigid = 0, OneBone = 1, TwoWeights = 2, FourWeights = 4 };

/// One call of a deformation routine. Routines check nothing and keep no state, so any number may run at once.
struct DeformJob {
    int32_t vertexCount;
    const std::byte* source;
    std::byte* dest;
    const int32_t* matrixIndices;  // Bone number to matrix; read by the indexed routines only.
    int32_t boneCount;             // Entries of matrixIndices, above every bone number of the vertices; 0 if unknown.
    const float* matrices;         // Sixteen floats each.
    int32_t tailCopyDwords;
    int32_t sourceVertexSize;
    int32_t destVertexSize;
};

using DeformRoutine = void (*)(const DeformJob& job);
using DeformFinishRoutine = void (*)(int32_t vertexCount, void* deformedVerts, int32_t destVertexSize);

/// Where the members of a skinned vertex lie: position, bone data, then normal, tangent and binormal as far as the
/// kind goes. The deformed vertex is the same without the bone data. Offsets and sizes are bytes before any tail.
template <BoneInfluence Influence, DeformationKind Kind, bool Indexed>
struct SkinnedVertex {
    static constexpr int kBoneCount = static_cast<int>(Influence);
    static constexpr int kVectorCount = static_cast<int>(Kind);
    static constexpr int kVectorSize = 3 * sizeof(float);
    static constexpr int kBoneDataSize = kBoneCount == 1 ? sizeof(uint32_t) : 2 * kBoneCount;
    static constexpr int kDestSize = kVectorCount * kVectorSize;
    static constexpr int kSourceSize = kDestSize + kBoneDataSize;

    static const std::byte* Vector(const std::byte* vertex, int index) {
        return index == 0 ? vertex : vertex + kBoneDataSize + index * kVectorSize;
    }

    static uint8_t WeightByte(const std::byte* vertex, int slot) {
        return static_cast<uint8_t>(vertex[kVectorSize + slot]);
    }

    static const float* Matrix(const DeformJob& job, const std::byte* vertex, int slot) {
        uint32_t bone = 0;
        if constexpr (kBoneCount == 1) std::memcpy(&bone, vertex + kVectorSize, sizeof bone);
        if constexpr (kBoneCount > 1) bone = static_cast<uint8_t>(vertex[kVectorSize + kBoneCount + slot]);
        return MatrixOfBone(job, bone);
    }

    static const float* MatrixOfBone(const DeformJob& job, uint32_t bone) {
        if constexpr (Indexed) bone = job.matrixIndices[bone];
        return job.matrices + size_t{16} * bone;
    }
};

/// Weight bytes as fractions: a look-up costs less than a conversion and a division or a multiplication.
struct WeightTable {
    float values[256];
};

/// The generic routines divide a weight byte by 255.
inline constexpr WeightTable kWeightOfByte = [] {
    WeightTable table{};
    for (int byte = 0; byte < 256; ++byte) table.values[byte] = static_cast<float>(byte) / 255.0f;
    return table;
}();

/// The four-float routines multiply it by the float nearest to 1/255, which is a few last bits off the quotient for
/// some bytes.
inline constexpr float kFractionOfWeightByte = 0.003921569f;
inline constexpr WeightTable kSSEWeightOfByte = [] {
    WeightTable table{};
    for (int byte = 0; byte < 256; ++byte) table.values[byte] = static_cast<float>(byte) * kFractionOfWeightByte;
    return table;
}();

}  // namespace sinew
