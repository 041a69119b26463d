#include "sinew/mesh/vertex_weights.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "sinew/core/log.h"
#include "sinew/types/type_conversion.h"

namespace sinew {
namespace {

template <class Stored>
void SpreadRoundingError(void* weights, int32_t count) {
    constexpr Stored kOne = std::numeric_limits<Stored>::max();
    const auto address = [=](int32_t slot) { return OffsetBytes(weights, slot * sizeof(Stored)); };
    int64_t deficit = kOne;
    for (int32_t slot = 0; slot < count; ++slot) deficit -= LoadUnaligned<Stored>(address(slot));

    // Units are given from the front and taken from the back, so that weights in falling order stay so.
    for (int32_t turn = 0; deficit != 0; turn = (turn + 1) % count) {
        const int step = deficit > 0 ? 1 : -1;
        void* stored = address(step > 0 ? turn : count - 1 - turn);
        const Stored weight = LoadUnaligned<Stored>(stored);
        if (step > 0 ? weight == kOne : weight <= 0) continue;
        StoreUnaligned(stored, static_cast<Stored>(weight + step));
        deficit -= step;
    }
}

}  // namespace

void EnsureExactOneNorm(const TypeDefinition& weightsMember, void* weights) {
    const int32_t count = GetMemberArrayWidth(weightsMember);
    switch (weightsMember.Type) {
    case MemberType::Real32Member:
    case MemberType::Real16Member: return;
    case MemberType::BinormalInt8Member: return SpreadRoundingError<int8_t>(weights, count);
    case MemberType::NormalUInt8Member: return SpreadRoundingError<uint8_t>(weights, count);
    case MemberType::BinormalInt16Member: return SpreadRoundingError<int16_t>(weights, count);
    case MemberType::NormalUInt16Member: return SpreadRoundingError<uint16_t>(weights, count);
    default: LogError(LogOrigin::Mesh, "EnsureExactOneNorm called on unsupported type %d\n", weightsMember.Type);
    }
}

void StoreNormalizedWeights(WideVertexWeights& weights, int32_t count, const TypeDefinition* layout, void* vertex) {
    const float sum = std::accumulate(weights.BoneWeights, weights.BoneWeights + count, 0.0f);
    for (int32_t slot = 0; slot < count; ++slot) {
        weights.BoneWeights[slot] = sum == 0 ? float(slot == 0) : weights.BoneWeights[slot] / sum;
    }
    MergeSingleObject(WideVertexWeightsType, &weights, layout, vertex);
    Variant stored;
    if (FindMatchingMember(layout, vertex, VertexBoneWeightsName, stored)) {
        EnsureExactOneNorm(*stored.Type, stored.Object);
    }
}

void OneNormalizeWeights(int32_t vertexCount, const TypeDefinition* layout, void* vertices) {
    if (GetVertexComponentIndex(VertexBoneWeightsName, layout) < 0) return;
    const int32_t count = std::min(GetVertexBoneCount(layout), WideVertexWeights::kMaxCount);
    const int32_t vertexSize = GetTotalObjectSize(layout);
    for (int32_t i = 0; i < vertexCount; ++i) {
        void* vertex = OffsetBytes(vertices, ptrdiff_t{i} * vertexSize);
        WideVertexWeights weights;
        ConvertSingleObject(layout, vertex, WideVertexWeightsType, &weights);
        for (int32_t slot = 1; slot < count; ++slot) {
            if (weights.BoneWeights[slot] == 0) weights.BoneIndices[slot] = weights.BoneIndices[0];
        }
        StoreNormalizedWeights(weights, count, layout, vertex);
    }
}

}  // namespace sinew
