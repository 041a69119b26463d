#pragma once

/// A vertex layout is a data type whose members bear the conventional names. Vertices are read and written by those
/// names, so any such layout works; the ones here are those that the deformers know, and their close relatives.

#include "sinew/types/type_table.h"

namespace sinew {

inline constexpr char VertexPositionName[] = "Position";
inline constexpr char VertexNormalName[] = "Normal";
inline constexpr char VertexTangentName[] = "Tangent";
inline constexpr char VertexBinormalName[] = "Binormal";
inline constexpr char VertexTangentBinormalCrossName[] = "TangentBinormalCross";
inline constexpr char VertexBoneWeightsName[] = "BoneWeights";
inline constexpr char VertexBoneIndicesName[] = "BoneIndices";

/// Each layout is named for its members in order, where W2 and W4 stand for the weights and then their indices.
namespace layout {

inline constexpr TypeDefinition Position = member::Real32(VertexPositionName, 3);
inline constexpr TypeDefinition N = member::Real32(VertexNormalName, 3);
inline constexpr TypeDefinition T = member::Real32(VertexTangentName, 3);
inline constexpr TypeDefinition B = member::Real32(VertexBinormalName, 3);
inline constexpr TypeDefinition X = member::Real32(VertexTangentBinormalCrossName, 3);
inline constexpr TypeDefinition UV2 = member::Real32("TextureCoordinates0", 2);
inline constexpr TypeDefinition UV3 = member::Real32("TextureCoordinates0", 3);
inline constexpr TypeDefinition I1 = member::UInt32(VertexBoneIndicesName);
inline constexpr TypeDefinition W2 = member::NormalUInt8(VertexBoneWeightsName, 2);
inline constexpr TypeDefinition I2 = member::UInt8(VertexBoneIndicesName, 2);
inline constexpr TypeDefinition W4 = member::NormalUInt8(VertexBoneWeightsName, 4);
inline constexpr TypeDefinition I4 = member::UInt8(VertexBoneIndicesName, 4);
inline constexpr TypeDefinition End = member::End();

inline constexpr TypeDefinition P[] = {Position, End};
inline constexpr TypeDefinition PUV2[] = {Position, UV2, End};
inline constexpr TypeDefinition PN[] = {Position, N, End};
inline constexpr TypeDefinition PNT[] = {Position, N, T, End};
inline constexpr TypeDefinition PNTUV2[] = {Position, N, T, UV2, End};
inline constexpr TypeDefinition PNUV2T[] = {Position, N, UV2, T, End};
inline constexpr TypeDefinition PNTB[] = {Position, N, T, B, End};
inline constexpr TypeDefinition PNTBX[] = {Position, N, T, B, X, End};
inline constexpr TypeDefinition PNUV2[] = {Position, N, UV2, End};
inline constexpr TypeDefinition PNTBUV2[] = {Position, N, T, B, UV2, End};
inline constexpr TypeDefinition PNUV3[] = {Position, N, UV3, End};
inline constexpr TypeDefinition PNTBUV3[] = {Position, N, T, B, UV3, End};
inline constexpr TypeDefinition PI1N[] = {Position, I1, N, End};
inline constexpr TypeDefinition PI1NT[] = {Position, I1, N, T, End};
inline constexpr TypeDefinition PI1NTUV3[] = {Position, I1, N, T, UV3, End};
inline constexpr TypeDefinition PI1NTB[] = {Position, I1, N, T, B, End};
inline constexpr TypeDefinition PI1NUV2[] = {Position, I1, N, UV2, End};
inline constexpr TypeDefinition PI1NTBUV2[] = {Position, I1, N, T, B, UV2, End};
inline constexpr TypeDefinition PW2N[] = {Position, W2, I2, N, End};
inline constexpr TypeDefinition PW2NT[] = {Position, W2, I2, N, T, End};
inline constexpr TypeDefinition PW2NTUV2[] = {Position, W2, I2, N, T, UV2, End};
inline constexpr TypeDefinition PW2NTB[] = {Position, W2, I2, N, T, B, End};
inline constexpr TypeDefinition PW2NUV2[] = {Position, W2, I2, N, UV2, End};
inline constexpr TypeDefinition PW2NTBUV2[] = {Position, W2, I2, N, T, B, UV2, End};
inline constexpr TypeDefinition PW4N[] = {Position, W4, I4, N, End};
inline constexpr TypeDefinition PW4NT[] = {Position, W4, I4, N, T, End};
inline constexpr TypeDefinition PW4NTUV2[] = {Position, W4, I4, N, T, UV2, End};
inline constexpr TypeDefinition PW4NTB[] = {Position, W4, I4, N, T, B, End};
inline constexpr TypeDefinition PW4NUV2[] = {Position, W4, I4, N, UV2, End};
inline constexpr TypeDefinition PW4NTBUV2[] = {Position, W4, I4, N, T, B, UV2, End};

}  // namespace layout

/// Only numbered channels need this much room for their names.
using VertexMemberName = char[64];

void GetVertexTextureCoordinatesName(int32_t index, VertexMemberName& name);
void GetVertexDiffuseColorName(int32_t index, VertexMemberName& name);
void GetVertexSpecularColorName(int32_t index, VertexMemberName& name);

/// True for the seven names above. Every other member is a channel.
bool IsSpatialVertexMember(const char* name);

/// How many bones each vertex names.
int32_t GetVertexBoneCount(const TypeDefinition* layout);
int32_t GetVertexChannelCount(const TypeDefinition* layout);

/// Weights and their indices count as one component.
int32_t GetVertexComponentCount(const TypeDefinition* layout);

/// The member's place in the layout, or -1.
int32_t GetVertexComponentIndex(const char* name, const TypeDefinition* layout);

}  // namespace sinew
