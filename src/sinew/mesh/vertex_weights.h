#pragma once

/// The deformers use bone weights as stored, so weights that do not sum to exactly one scale the vertex.

#include "sinew/mesh/vertex_layouts.h"

namespace sinew {

/// Any layout's bone data, widened for working on.
struct WideVertexWeights {
    static constexpr int32_t kMaxCount = 256;

    float BoneWeights[kMaxCount];
    uint32_t BoneIndices[kMaxCount];
};

inline constexpr TypeDefinition WideVertexWeightsType[] = {
    member::Real32(VertexBoneWeightsName, WideVertexWeights::kMaxCount),
    member::UInt32(VertexBoneIndicesName, WideVertexWeights::kMaxCount),
    member::End(),
};
static_assert(Describes<WideVertexWeights>(WideVertexWeightsType));

/// Scales the first `count` weights to sum to one (if all are zero the first takes everything) and writes them and
/// their indices into the vertex, exactly normalised.
void StoreNormalizedWeights(WideVertexWeights& weights, int32_t count, const TypeDefinition* layout, void* vertex);

/// Also points every slot without weight at the vertex's first bone.
void OneNormalizeWeights(int32_t vertexCount, const TypeDefinition* layout, void* vertices);

/// Spreads the rounding error of stored integer weights until they sum to their type's one.
void EnsureExactOneNorm(const TypeDefinition& weightsMember, void* weights);

}  // namespace sinew
